/*
 * Turns one SDL event at a time into the engine's own event type, keeping no state between calls.
 * translateEvent switches on the SDL type and either builds the result in place or passes the
 * window, key, mouse button, controller or sensor part to a helper. An empty result means there is
 * nothing to report, which covers unlisted event types as well as unlisted controller inputs and
 * unusable sensors. Unlisted keys and mouse buttons still produce events, as Key::Unknown and
 * MouseButton::Left.
 */
#include "engine/platform/sdl/event_translation.hpp"

#include <SDL.h>

namespace engine::platform::sdl {
namespace {

constexpr float kStickRange = 32767.0f;  // SDL reports axes as -32768..32767

// Handles the runs of keys whose SDL codes are consecutive, by adding the offset within the run to
// the run's first Key. SDLK_c lies 2 past SDLK_a, so it becomes Key::A + 2. Key must therefore
// declare each of these runs in the same order and without gaps; an enumerator inserted inside a
// run would shift the keys after it.
std::optional<Key> translateCharacterKey(SDL_Keycode keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    }
    // SDL numbers keypad 0 after keypad 9, so it falls outside this run and translateKey lists it
    // separately.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (keycode - SDLK_KP_1));
    }
    // Empty rather than Key::Unknown, so that translateKey goes on to its table of single keys.
    return std::nullopt;
}

// SDL_BUTTON_LEFT has no case of its own: it takes the default, and so does any button number not
// listed. Unlike the controller helpers, this one has no way to decline an event.
MouseButton translateMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_X1: return MouseButton::X1;
        case SDL_BUTTON_X2: return MouseButton::X2;
        default: return MouseButton::Left;
    }
}

// Naming each pair keeps ControllerButton's order independent of SDL's numbering. A button without
// a case gives an empty result, and translateEvent then drops the whole event.
std::optional<ControllerButton> translateControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
        case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
        case SDL_CONTROLLER_BUTTON_X: return ControllerButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return ControllerButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return ControllerButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return ControllerButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return ControllerButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return ControllerButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ControllerButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ControllerButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::DpadRight;
        default: return std::nullopt;
    }
}

std::optional<ControllerAxis> translateControllerAxis(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return ControllerAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return ControllerAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return ControllerAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return ControllerAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return ControllerAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return ControllerAxis::RightTrigger;
        default: return std::nullopt;
    }
}

// Sticks are centred on 0 and map to -1..1; triggers rest at 0 and map to 0..1. Dividing by 32767
// takes the positive end to exactly 1, but -32768 gives about -1.00003, which the clamp brings
// back to -1. No dead zone is applied here, so small drift around the centre is passed on.
float normaliseAxis(ControllerAxis axis, Sint16 raw) {
    const float value = static_cast<float>(raw) / kStickRange;
    const bool trigger = axis == ControllerAxis::LeftTrigger || axis == ControllerAxis::RightTrigger;
    return trigger ? SDL_clamp(value, 0.0f, 1.0f) : SDL_clamp(value, -1.0f, 1.0f);
}

std::optional<Event> translateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        // SDL sends this for every size change, whether made by the user or by a call such as
        // SDL_SetWindowSize. SDL_WINDOWEVENT_RESIZED can follow for the same change and is left to
        // the default, so one change is not reported twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            ResizeEvent resize;
            resize.size = {event.data1, event.data2};
            // The fallback when the window can no longer be found by its id: pixels are then taken
            // as equal to screen coordinates.
            resize.pixelSize = resize.size;
            if (SDL_Window* window = SDL_GetWindowFromID(event.windowID)) {
                // On a high-DPI display the two sizes differ: at a scale of 2, a 1280x720 window
                // has a 2560x1440 drawable.
                SDL_GL_GetDrawableSize(window, &resize.pixelSize.x, &resize.pixelSize.y);
            }
            return resize;
        }
        case SDL_WINDOWEVENT_MINIMIZED: return MinimiseEvent{true};
        // SDL also sends this when a maximised window returns to its normal size, so a false can
        // arrive without a true before it.
        case SDL_WINDOWEVENT_RESTORED: return MinimiseEvent{false};
        case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusEvent{true};
        case SDL_WINDOWEVENT_FOCUS_LOST: return FocusEvent{false};
        default: return std::nullopt;
    }
}

std::optional<Event> translateSensorEvent(const SDL_SensorEvent& event) {
    // The event carries only an instance id, and the lookup succeeds only while that sensor is
    // open. An update still queued after the sensor was closed is dropped here.
    SDL_Sensor* sensor = SDL_SensorFromInstanceID(event.which);
    if (!sensor) return std::nullopt;
    SensorEvent result;
    switch (SDL_SensorGetType(sensor)) {
        case SDL_SENSOR_ACCEL: result.kind = SensorKind::Accelerometer; break;
        case SDL_SENSOR_GYRO: result.kind = SensorKind::Gyroscope; break;
        default: return std::nullopt;
    }
    // SDL's data array has room for six values; the accelerometer and gyroscope use the first
    // three, for x, y and z.
    result.value = {event.data[0], event.data[1], event.data[2]};
    return result;
}

}  // namespace

// Tries the consecutive runs first, then the keys that need a case each. It gives a Key for every
// input, so a key without a mapping still reaches listeners as Key::Unknown. The input is a
// keycode, which follows the keyboard layout, not the physical position of the key.
Key translateKey(SDL_Keycode keycode) {
    if (auto key = translateCharacterKey(keycode)) return *key;
    switch (keycode) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_QUOTE: return Key::Apostrophe;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        case SDLK_BACKQUOTE: return Key::Backquote;
        case SDLK_CAPSLOCK: return Key::CapsLock;
        case SDLK_PAUSE: return Key::Pause;
        case SDLK_PRINTSCREEN: return Key::PrintScreen;
        case SDLK_KP_0: return Key::Keypad0;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_KP_PLUS: return Key::KeypadPlus;
        case SDLK_KP_MINUS: return Key::KeypadMinus;
        case SDLK_KP_MULTIPLY: return Key::KeypadMultiply;
        case SDLK_KP_DIVIDE: return Key::KeypadDivide;
        case SDLK_KP_PERIOD: return Key::KeypadPeriod;
        case SDLK_AC_BACK: return Key::Back;
        default: return Key::Unknown;
    }
}

std::optional<Event> translateEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return QuitEvent{};
        // On phones the app moves to the background instead of being minimised; both are reported
        // as MinimiseEvent so that listeners handle one case.
        case SDL_APP_WILLENTERBACKGROUND: return MinimiseEvent{true};
        case SDL_APP_DIDENTERFOREGROUND: return MinimiseEvent{false};
        case SDL_WINDOWEVENT: return translateWindowEvent(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key makes SDL send further key-down events with repeat set. They are
            // passed on with the flag, so a listener that wants single presses has to check it.
            return KeyEvent{translateKey(event.key.keysym.sym), event.type == SDL_KEYDOWN, event.key.repeat != 0};
        case SDL_TEXTINPUT: return TextInputEvent{event.text.text};
        case SDL_MOUSEMOTION:
            // SDL can synthesise mouse events from touches and marks them with SDL_TOUCH_MOUSEID.
            // The last value carries that mark, which lets a listener that also handles TouchEvent
            // avoid reacting twice to one finger.
            return MouseMoveEvent{{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                                  {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)},
                                  event.motion.which == SDL_TOUCH_MOUSEID};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return MouseButtonEvent{translateMouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                                    event.button.which == SDL_TOUCH_MOUSEID};
        case SDL_MOUSEWHEEL: {
            // With natural scrolling SDL may report the wheel's values negated and say so in
            // direction. Multiplying by -1 undoes that: a flipped preciseY of -1.5 becomes 1.5.
            // The precise fields keep fractions of a notch.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return MouseWheelEvent{{event.wheel.preciseX * flip, event.wheel.preciseY * flip}};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            // SDL gives finger positions and movements as fractions of the window, roughly 0..1,
            // whereas the mouse events above use window coordinates. A listener must scale one of
            // them before comparing the two.
            return TouchEvent{static_cast<std::int64_t>(event.tfinger.fingerId), phase,
                              {event.tfinger.x, event.tfinger.y}, {event.tfinger.dx, event.tfinger.dy},
                              event.tfinger.pressure};
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto button = translateControllerButton(event.cbutton.button);
            if (!button) return std::nullopt;
            // In button and axis events, which is the controller's instance id, not the device
            // index that SDL_CONTROLLERDEVICEADDED carries.
            return ControllerButtonEvent{event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN};
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto axis = translateControllerAxis(event.caxis.axis);
            if (!axis) return std::nullopt;
            return ControllerAxisEvent{event.caxis.which, *axis, normaliseAxis(*axis, event.caxis.value)};
        }
        case SDL_SENSORUPDATE: return translateSensorEvent(event.sensor);
        default: return std::nullopt;
    }
}

}  // namespace engine::platform::sdl
