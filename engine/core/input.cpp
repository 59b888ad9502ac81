/*
 * Turns key, mouse and controller events into state that stays steady through a frame. Setters
 * record presses and raw amounts as they arrive; beginFrame() turns them into mouse movement,
 * scroll and smoothed axes; endFrame() clears the press and release flags once readers are done.
 * Axis reads then choose among held overrides, buttons, keys and controllers.
 */
#include "engine/core/input.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Indexed by the Key value, so the order must match the enum exactly. A name left out at the end
// would still compile and leave an empty entry.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "W", "A", "S", "D", "Up", "Down", "Left", "Right", "Space", "Return", "Escape", "LeftShift", "LeftControl",
    "L", "R", "G", "C", "M", "H", "P", "F11", "Backspace", "Tab", "F", "F3"};

// Key-driven axes move towards their target at this rate (units per second)
// and snap to 0 when the opposite key is pressed, as players expect.
constexpr float kAxisSensitivity = 3.0f;
// Applies when no direction wins: a full axis falls from 1 to 0 in a third of a second.
constexpr float kAxisGravity = 3.0f;

struct ButtonAxis {
    std::string_view name;
    std::optional<Key> key;
    int mouseButton;  // -1 for none
};
// Key and mouse button are alternatives, and either one holds the axis at 1. The -1 fails
// getMouseButton's range check and so reads as not held.
const std::array<ButtonAxis, 6> kButtonAxes{{
    {"Fire1", Key::LeftControl, 0},
    {"Fire2", std::nullopt, 1},
    {"Jump", Key::Space, -1},
    {"Reload", Key::R, -1},
    {"Crouch", Key::C, -1},
    {"LShift", Key::LeftShift, -1},
}};

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

// The key must be a real one; Key::Count lies past the end of the table.
std::string_view keyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

Input::Input() {
    m_axes.emplace("Horizontal", SmoothedAxis{Key::A, Key::D, Key::Left, Key::Right});
    m_axes.emplace("Vertical", SmoothedAxis{Key::S, Key::W, Key::Down, Key::Up});
}

// Flags are set only on a change, so repeated "down" events for a held key count once. A press and
// release within one frame leaves both flags set with held false, so a quick tap is still seen.
void Input::setButton(ButtonState& state, bool down) {
    if (down && !state.held) state.down = true;
    if (!down && state.held) state.up = true;
    state.held = down;
}

void Input::setKey(Key key, bool down) { setButton(m_keys[index(key)], down); }

void Input::setMouseButton(int button, bool down) {
    if (button < 0 || button >= static_cast<int>(m_mouseButtons.size())) return;
    setButton(m_mouseButtons[static_cast<std::size_t>(button)], down);
}

void Input::setMousePosition(const Vec2& pixels) { m_mousePosition = pixels; }

// Adds up, since several scroll events may arrive before the next beginFrame().
void Input::addMouseScroll(float amount) { m_scroll += amount; }

bool Input::getMouseButton(int button) const {
    if (button < 0 || button >= static_cast<int>(m_mouseButtons.size())) return false;
    return m_mouseButtons[static_cast<std::size_t>(button)].held;
}

bool Input::getMouseButtonDown(int button) const {
    if (button < 0 || button >= static_cast<int>(m_mouseButtons.size())) return false;
    return m_mouseButtons[static_cast<std::size_t>(button)].down;
}

bool Input::getMouseButtonUp(int button) const {
    if (button < 0 || button >= static_cast<int>(m_mouseButtons.size())) return false;
    return m_mouseButtons[static_cast<std::size_t>(button)].up;
}

// Opposite keys cancel to 0, while A and Left together still give -1.
float Input::rawKeyAxis(const SmoothedAxis& axis) const {
    float value = 0.0f;
    if (getKey(axis.positive) || getKey(axis.altPositive)) value += 1.0f;
    if (getKey(axis.negative) || getKey(axis.altNegative)) value -= 1.0f;
    return value;
}

// Movement is measured from the pointer position at the previous call, and scroll is moved out so
// that later events count for the next frame.
void Input::beginFrame(float unscaledDt) {
    m_mouseDelta = m_mousePosition - m_lastMousePosition;
    m_lastMousePosition = m_mousePosition;
    m_scrollThisFrame = m_scroll;
    m_scroll = 0.0f;
    for (auto& [name, axis] : m_axes) {
        const float target = rawKeyAxis(axis);
        if (target != 0.0f) {
            // With value 0.5, target -1 and a step of 0.1 s, the value drops to 0 and then moves
            // to -0.3.
            if (target * axis.value < 0.0f) axis.value = 0.0f;  // snap on reversal
            axis.value = moveTowards(axis.value, target, kAxisSensitivity * unscaledDt);
        } else {
            axis.value = moveTowards(axis.value, 0.0f, kAxisGravity * unscaledDt);
        }
    }
}

void Input::endFrame() {
    swallowKeyPresses();
    for (ButtonState& b : m_mouseButtons) b.down = b.up = false;
}

// Setting both positions makes the jump add nothing to the next mouse delta.
void Input::warpPointer(const Vec2& pixels) {
    m_mousePosition = m_lastMousePosition = pixels;
    m_pointerWarp = pixels;
}

std::optional<Vec2> Input::takePointerWarp() { return std::exchange(m_pointerWarp, std::nullopt); }

void Input::swallowKeyPresses() {
    for (ButtonState& k : m_keys) k.down = k.up = false;
}

// Nullopt, unlike 0, tells the caller to try its other sources.
std::optional<float> Input::buttonAxis(std::string_view name) const {
    for (const ButtonAxis& axis : kButtonAxes) {
        if (axis.name != name) continue;
        const bool held = (axis.key && getKey(*axis.key)) || getMouseButton(axis.mouseButton);
        return held ? 1.0f : 0.0f;
    }
    return std::nullopt;
}

// A held axis overrides everything. Between keys and controller the larger magnitude wins: keys at
// 0.4 and a stick at -0.7 give -0.7, and a tie goes to the keys. A name known only to the
// controller map works too.
float Input::getAxis(std::string_view name) const {
    if (auto held = m_heldAxes.find(name); held != m_heldAxes.end()) return held->second;
    if (auto button = buttonAxis(name)) return *button;
    if (name == "Mouse X") return m_mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return m_mouseDelta.y * 0.1f;
    if (name == "Mouse ScrollWheel") return m_scrollThisFrame * 0.1f;
    float value = 0.0f;
    if (auto it = m_axes.find(name); it != m_axes.end()) value = it->second.value;
    if (auto c = m_controllerAxes.find(name); c != m_controllerAxes.end() && std::abs(c->second) > std::abs(value)) {
        value = c->second;
    }
    return value;
}

// Reads the keys as they are now, not as of beginFrame(). A controller value passes through
// unrounded.
float Input::getAxisRaw(std::string_view name) const {
    if (auto held = m_heldAxes.find(name); held != m_heldAxes.end()) return held->second;
    if (auto button = buttonAxis(name)) return *button;
    float value = 0.0f;
    if (auto it = m_axes.find(name); it != m_axes.end()) value = rawKeyAxis(it->second);
    if (auto c = m_controllerAxes.find(name); c != m_controllerAxes.end() && std::abs(c->second) > std::abs(value)) {
        value = c->second;
    }
    return value;
}

}  // namespace engine
