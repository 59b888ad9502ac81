#include "engine/platform/input_bridge.hpp"

#include <cmath>

namespace engine::platform {
namespace {

constexpr float kTriggerPressed = 0.3f;  // trigger travel (0..1) that counts as a pedal press
// Values inside the zone become 0 and the rest pass unscaled: 0.14 gives 0, while 0.15 gives 0.15.
constexpr float kStickDeadZone = 0.15f;

// Merges a set of lambdas into one callable with an overload per event type, which std::visit can
// then choose from.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets the template arguments be deduced from the lambdas in the braces, as their types cannot be
// written out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::optional<engine::Key> InputBridge::engineKey(platform::Key key) {
    using P = platform::Key;
    using E = engine::Key;
    switch (key) {
        case P::W: return E::W;
        case P::A: return E::A;
        case P::S: return E::S;
        case P::D: return E::D;
        case P::Up: return E::Up;
        case P::Down: return E::Down;
        case P::Left: return E::Left;
        case P::Right: return E::Right;
        case P::Space: return E::Space;
        case P::Enter:
        case P::KeypadEnter: return E::Return;
        case P::Escape:
        case P::Back: return E::Escape;
        case P::LeftShift: return E::LeftShift;
        case P::LeftControl: return E::LeftControl;
        case P::L: return E::L;
        case P::R: return E::R;
        case P::G: return E::G;
        case P::C: return E::C;
        case P::M: return E::M;
        case P::H: return E::H;
        case P::P: return E::P;
        case P::F11: return E::F11;
        case P::F3: return E::F3;
        case P::Backspace: return E::Backspace;
        case P::Tab: return E::Tab;
        case P::F: return E::F;
        default: return std::nullopt;
    }
}

// Each device owns one bit of the key's mask, and the key is up only when no bit is left. With W
// held on the keyboard (1) and by the trigger (4) the mask is 5; letting go of the keyboard leaves
// 4, so W stays down.
void InputBridge::setKeySource(Input& input, engine::Key key, Source source, bool down) {
    std::uint8_t& sources = m_sources[static_cast<std::size_t>(key)];
    sources = down ? (sources | source) : (sources & ~source);
    input.setKey(key, sources != 0);
}

void InputBridge::apply(const Event& event, Input& input, glm::ivec2 windowSize, glm::ivec2 pixelSize) {
    const glm::vec2 pixels = glm::vec2(pixelSize);
    // A window without area would divide by zero, so the scale falls back to 1.
    const glm::vec2 scale = windowSize.x > 0 && windowSize.y > 0 ? pixels / glm::vec2(windowSize) : glm::vec2(1.0f);
    // Scales to drawable pixels and flips y. In an 800x600 window with 1600x1200 pixels the scale
    // is 2, so (100, 50) becomes (200, 1200 - 100) = (200, 1100).
    auto toEngine = [&](glm::vec2 screen) { return glm::vec2(screen.x * scale.x, pixels.y - screen.y * scale.y); };
    // A lambda naming the exact event type wins over the generic one at the end, which swallows
    // the event types not handled here.
    std::visit(Overloaded{
                   [&](const KeyEvent& e) {
                       if (e.repeat) return;
                       if (auto key = engineKey(e.key)) setKeySource(input, *key, Keyboard, e.pressed);
                   },
                   [&](const MouseMoveEvent& e) {
                       // Touches arrive as touches; the system's mouse copy of them would act twice.
                       if (e.fromTouch) return;
                       input.setMousePosition(toEngine(e.position));
                   },
                   [&](const MouseButtonEvent& e) {
                       if (e.fromTouch) return;
                       input.setMousePosition(toEngine(e.position));
                       // Anything other than left or right is reported as button 2.
                       const int button = e.button == MouseButton::Left ? 0 : e.button == MouseButton::Right ? 1 : 2;
                       input.setMouseButton(button, e.pressed);
                   },
                   [&](const MouseWheelEvent& e) { input.addMouseScroll(e.delta.y); },
                   [&](const TouchEvent& e) {
                       // Touches arrive normalised, origin top left.
                       const glm::vec2 at{e.position.x * pixels.x, (1.0f - e.position.y) * pixels.y};
                       if (e.phase == TouchPhase::Began) {
                           TrackedTouch t;
                           // The engine's ids come from a running counter, so a system finger id
                           // used again for a later touch still gets a new number.
                           t.touch.fingerId = m_nextFingerId++;
                           t.touch.position = at;
                           t.began = true;
                           m_touches[e.fingerId] = t;
                           return;
                       }
                       auto it = m_touches.find(e.fingerId);
                       // Movement or release of a finger whose start was not recorded is ignored.
                       if (it == m_touches.end()) return;
                       // Must run before the position is overwritten. Several moves in one frame
                       // add up: going from 10 to 14 and then to 20 gives 4 + 6 = 10.
                       it->second.touch.deltaPosition += at - it->second.touch.position;
                       it->second.touch.position = at;
                       if (e.phase == TouchPhase::Moved) it->second.movedThisFrame = true;
                       if (e.phase == TouchPhase::Ended) it->second.ended = true;
                   },
                   [&](const ControllerButtonEvent& e) { applyController(e, input); },
                   [&](const ControllerAxisEvent& e) { applyControllerAxis(e, input); },
                   [&](const SensorEvent& e) {
                       // The engine reports acceleration in g.
                       if (e.kind == SensorKind::Accelerometer) input.setAcceleration(e.value / 9.81f);
                   },
                   [](const auto&) {},
               },
               event);
}

void InputBridge::applyController(const ControllerButtonEvent& e, Input& input) {
    std::optional<engine::Key> key;
    switch (e.button) {
        case ControllerButton::A: key = engine::Key::Space; break;
        case ControllerButton::RightShoulder: key = engine::Key::LeftShift; break;
        case ControllerButton::LeftShoulder: key = engine::Key::LeftControl; break;
        case ControllerButton::X: key = engine::Key::L; break;
        case ControllerButton::Y: key = engine::Key::G; break;
        case ControllerButton::B: key = engine::Key::C; break;
        case ControllerButton::LeftStick: key = engine::Key::Tab; break;
        case ControllerButton::RightStick: key = engine::Key::M; break;
        case ControllerButton::Start: key = engine::Key::Return; break;
        case ControllerButton::Back: key = engine::Key::Escape; break;
        case ControllerButton::DpadUp: key = engine::Key::Up; break;
        case ControllerButton::DpadDown: key = engine::Key::Down; break;
        case ControllerButton::DpadLeft: key = engine::Key::Left; break;
        case ControllerButton::DpadRight: key = engine::Key::Right; break;
        default: break;
    }
    if (key) setKeySource(input, *key, Pad, e.pressed);
}

void InputBridge::applyControllerAxis(const ControllerAxisEvent& e, Input& input) {
    switch (e.axis) {
        case ControllerAxis::LeftX:
            input.setControllerAxis("Horizontal", std::abs(e.value) < kStickDeadZone ? 0.0f : e.value);
            break;
        // The right stick turns views that can be orbited (the garage).
        case ControllerAxis::RightX:
            input.setControllerAxis("Look X", std::abs(e.value) < kStickDeadZone ? 0.0f : e.value);
            break;
        case ControllerAxis::RightY:
            input.setControllerAxis("Look Y", std::abs(e.value) < kStickDeadZone ? 0.0f : -e.value);
            break;
        case ControllerAxis::RightTrigger:
            m_rightTrigger = e.value;
            setKeySource(input, engine::Key::W, Trigger, e.value > kTriggerPressed);
            break;
        case ControllerAxis::LeftTrigger:
            m_leftTrigger = e.value;
            setKeySource(input, engine::Key::S, Trigger, e.value > kTriggerPressed);
            break;
        default: break;
    }
    input.setControllerAxis("Vertical", m_rightTrigger - m_leftTrigger);
}

// Gives each tracked touch a single phase for the frame, then clears its per-frame state. A finger
// that is down but sent no move is reported as Stationary.
void InputBridge::beginFrame(Input& input) {
    std::vector<engine::Touch> published;
    for (auto it = m_touches.begin(); it != m_touches.end();) {
        TrackedTouch& t = it->second;
        // Checked before `ended`, so a tap within one frame is published as Began now. Its `ended`
        // flag survives, and the next call publishes Ended and removes it.
        if (t.began) {
            t.touch.phase = engine::TouchPhase::Began;
        } else if (t.ended) {
            t.touch.phase = engine::TouchPhase::Ended;
        } else {
            t.touch.phase = t.movedThisFrame ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary;
        }
        published.push_back(t.touch);
        // Reset only after the copy was published, so the next frame's movement starts from zero.
        t.touch.deltaPosition = {0.0f, 0.0f};
        t.movedThisFrame = false;
        // A tap that began and ended between two frames still shows both phases.
        const bool endedNow = t.ended && !t.began;
        t.began = false;
        if (endedNow) {
            // Erasing invalidates the iterator, so the loop continues from the one erase returns.
            it = m_touches.erase(it);
        } else {
            ++it;
        }
    }
    input.setTouches(std::move(published));
}

}  // namespace engine::platform
