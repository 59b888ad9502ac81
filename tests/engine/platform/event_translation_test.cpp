// The SDL adapter's translation of system events into our plain events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl/event_translation.hpp"

namespace engine::platform {
namespace {

// Builds a keyboard event by keycode only, leaving the scancode unset. A repeat of 0 is a fresh
// press; 1 marks the system's auto-repeat while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

TEST(EventTranslationTest, Keys_FollowTheLayoutsCharacters) {
    // SDL keycodes name the character that the active layout puts on a key, while scancodes name
    // its physical place, so W follows the letter when the layout changes.
    EXPECT_EQ(sdl::translateKey(SDLK_w), Key::W);
    EXPECT_EQ(sdl::translateKey(SDLK_7), Key::Digit7);
    EXPECT_EQ(sdl::translateKey(SDLK_F11), Key::F11);
    EXPECT_EQ(sdl::translateKey(SDLK_KP_5), Key::Keypad5);
    EXPECT_EQ(sdl::translateKey(SDLK_LSHIFT), Key::LeftShift);
    // This is the keycode SDL reports for the Android back button.
    EXPECT_EQ(sdl::translateKey(SDLK_AC_BACK), Key::Back);
    // A keycode without a counterpart becomes Key::Unknown instead of failing, so callers have to
    // expect that value.
    EXPECT_EQ(sdl::translateKey(SDLK_VOLUMEUP), Key::Unknown);

    const auto down = sdl::translateEvent(key(SDL_KEYDOWN, SDLK_SPACE, 1));
    // The optional is tested before it is dereferenced, and the assertion ends the test early if
    // either check fails.
    ASSERT_TRUE(down && std::holds_alternative<KeyEvent>(*down));
    EXPECT_EQ(std::get<KeyEvent>(*down).key, Key::Space);
    EXPECT_TRUE(std::get<KeyEvent>(*down).pressed);
    EXPECT_TRUE(std::get<KeyEvent>(*down).repeat);
    EXPECT_FALSE(std::get<KeyEvent>(*sdl::translateEvent(key(SDL_KEYUP, SDLK_SPACE))).pressed);
}

TEST(EventTranslationTest, Controller_AxesAreNormalisedAndTriggersStayPositive) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // A non-zero id shows that the controller number is carried over and not left at a default.
    e.caxis.which = 3;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The signed 16-bit range is lopsided: -32768 / 32767 is about -1.00003, which this comparison
    // would reject, so the result must land on -1 itself.
    e.caxis.value = -32768;
    auto stick = std::get<ControllerAxisEvent>(*sdl::translateEvent(e));
    EXPECT_EQ(stick.controllerId, 3);
    EXPECT_EQ(stick.axis, ControllerAxis::LeftX);
    EXPECT_FLOAT_EQ(stick.value, -1.0f);
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // Half of the positive range: 16384 / 32767 is about 0.50002.
    e.caxis.value = 16384;
    auto trigger = std::get<ControllerAxisEvent>(*sdl::translateEvent(e));
    EXPECT_EQ(trigger.axis, ControllerAxis::RightTrigger);
    EXPECT_NEAR(trigger.value, 0.5f, 1e-3f);
    // Triggers have no negative side, so a raw value below zero must come out as exactly 0.
    e.caxis.value = -100;
    EXPECT_EQ(std::get<ControllerAxisEvent>(*sdl::translateEvent(e)).value, 0.0f);

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    EXPECT_EQ(std::get<ControllerButtonEvent>(*sdl::translateEvent(button)).button, ControllerButton::RightShoulder);
}

TEST(EventTranslationTest, Touches_KeepFingerPhaseAndNormalisedPosition) {
    SDL_Event e{};
    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = 42;
    // SDL already gives finger positions as fractions of the window measured from the top left.
    // They pass through unchanged, and turning them into pixels or flipping y is left to the input
    // bridge.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    e.tfinger.dx = 0.01f;
    const auto touch = std::get<TouchEvent>(*sdl::translateEvent(e));
    EXPECT_EQ(touch.fingerId, 42);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.position, glm::vec2(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(touch.delta.x, 0.01f);
    // Only the type changes while the rest of the event is reused, so the phase has to come from
    // the event type alone.
    e.type = SDL_FINGERUP;
    EXPECT_EQ(std::get<TouchEvent>(*sdl::translateEvent(e)).phase, TouchPhase::Ended);
}

TEST(EventTranslationTest, Mouse_MarksEventsTheSystemMadeFromTouches) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 20;
    // SDL gives this mouse id to mouse events it makes up from touches. The fromTouch flag carries
    // it on, so that one tap need not count as both a touch and a click.
    e.button.which = SDL_TOUCH_MOUSEID;
    const auto click = std::get<MouseButtonEvent>(*sdl::translateEvent(e));
    EXPECT_EQ(click.button, MouseButton::Right);
    EXPECT_TRUE(click.pressed);
    EXPECT_TRUE(click.fromTouch);
    EXPECT_EQ(click.position, glm::vec2(10.0f, 20.0f));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    // With a flipped wheel SDL reports the amounts with reversed sign, so the translation negates
    // them: 2 becomes -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_FLOAT_EQ(std::get<MouseWheelEvent>(*sdl::translateEvent(wheel)).delta.y, -2.0f);
}

TEST(EventTranslationTest, Window_ReportsMinimiseRestoreAndQuit) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Minimise and restore share one result type and differ only in its flag.
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    EXPECT_TRUE(std::get<MinimiseEvent>(*sdl::translateEvent(e)).minimised);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    EXPECT_FALSE(std::get<MinimiseEvent>(*sdl::translateEvent(e)).minimised);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For a size change, data1 is the width and data2 the height.
    e.window.data1 = 800;
    e.window.data2 = 600;
    EXPECT_EQ(std::get<ResizeEvent>(*sdl::translateEvent(e)).size, glm::ivec2(800, 600));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(std::holds_alternative<QuitEvent>(*sdl::translateEvent(quit)));
    SDL_Event ignored{};
    // Event types with no counterpart give an empty optional, so callers must check before they
    // dereference.
    ignored.type = SDL_CLIPBOARDUPDATE;
    EXPECT_FALSE(sdl::translateEvent(ignored).has_value());
}

}  // namespace
}  // namespace engine::platform
