#pragma once
// What the event pump reports, as plain values. Positions are in window
// coordinates (Window::size(), origin top-left, y down); touch positions are
// normalised to the window (0..1 on both axes, origin top-left).

#include <cstdint>
#include <string>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/platform/key.hpp"

namespace engine::platform {

struct QuitEvent {};

struct ResizeEvent {
    glm::ivec2 size{0};       ///< screen coordinates
    glm::ivec2 pixelSize{0};  ///< drawable pixels
};

/// The window was minimised (or the app sent to the background on a phone)
/// when `minimised`, restored otherwise. The frame loop pauses while minimised.
struct MinimiseEvent {
    bool minimised = false;
};

struct FocusEvent {
    bool focused = false;
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool pressed = false;  ///< false on release
    bool repeat = false;   ///< auto-repeat while held
};

/// UTF-8 text typed (after the layout and input method), for text fields.
struct TextInputEvent {
    std::string text;
};

enum class MouseButton { Left, Middle, Right, X1, X2 };

struct MouseMoveEvent {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    bool fromTouch = false;  ///< synthesised by the system from a touch
};

struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool pressed = false;
    glm::vec2 position{0.0f};
    bool fromTouch = false;
};

/// Wheel movement in notches; y positive away from the player.
struct MouseWheelEvent {
    glm::vec2 delta{0.0f};
};

enum class TouchPhase { Began, Moved, Ended };

struct TouchEvent {
    std::int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};  ///< normalised 0..1
    glm::vec2 delta{0.0f};     ///< normalised
    float pressure = 0.0f;     ///< 0..1
};

struct ControllerDeviceEvent {
    std::int32_t controllerId = 0;
    bool connected = false;
    std::string name;
};

enum class ControllerButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight
};

struct ControllerButtonEvent {
    std::int32_t controllerId = 0;
    ControllerButton button = ControllerButton::A;
    bool pressed = false;
};

enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

struct ControllerAxisEvent {
    std::int32_t controllerId = 0;
    ControllerAxis axis = ControllerAxis::LeftX;
    /// Sticks -1..1 (x right, y down as the pad reports it); triggers 0..1.
    float value = 0.0f;
};

enum class SensorKind { Accelerometer, Gyroscope };

struct SensorEvent {
    SensorKind kind = SensorKind::Accelerometer;
    /// Accelerometer in m/s² including gravity, gyroscope in rad/s, in the
    /// device frame the system reports (x right, y up, z towards the player
    /// when the phone is held upright).
    glm::vec3 value{0.0f};
};

using Event = std::variant<QuitEvent, ResizeEvent, MinimiseEvent, FocusEvent, KeyEvent, TextInputEvent,
                           MouseMoveEvent, MouseButtonEvent, MouseWheelEvent, TouchEvent, ControllerDeviceEvent,
                           ControllerButtonEvent, ControllerAxisEvent, SensorEvent>;

}  // namespace engine::platform
