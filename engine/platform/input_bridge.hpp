#pragma once
// Turns the platform's events into the engine's input state: keyboard keys,
// mouse, touches, the accelerometer, and game controllers mapped onto the
// same keys and axes so that a pad drives with no set-up:
//   left stick x -> "Horizontal"      right trigger -> W     left trigger -> S
//   A -> Space (handbrake)            right shoulder -> LeftShift (shift up)
//   left shoulder -> LeftControl      X -> L    Y -> G    Start -> Return
//   Back -> Escape                    d-pad -> the arrow keys
//   left stick press -> Tab

#include <array>
#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

#include "engine/core/input.hpp"
#include "engine/platform/events.hpp"

namespace engine::platform {

class InputBridge {
public:
    /// Feeds one event into `input`. `windowSize` is the client area in
    /// screen coordinates (what mouse events use), `pixelSize` its drawable
    /// size: the engine's pointer positions are drawable pixels, origin
    /// bottom left, like the interface's layout.
    void apply(const Event& event, Input& input, glm::ivec2 windowSize, glm::ivec2 pixelSize);
    /// Called once per frame before the engine's frame: publishes this frame's
    /// touches with their phases.
    void beginFrame(Input& input);

    /// The engine key a platform key drives, if any.
    static std::optional<engine::Key> engineKey(platform::Key key);

private:
    enum Source : std::uint8_t { Keyboard = 1, Pad = 2, Trigger = 4 };
    void setKeySource(Input& input, engine::Key key, Source source, bool down);
    void applyController(const ControllerButtonEvent& e, Input& input);
    void applyControllerAxis(const ControllerAxisEvent& e, Input& input);

    std::array<std::uint8_t, static_cast<std::size_t>(engine::Key::Count)> m_sources{};
    struct TrackedTouch {
        engine::Touch touch;
        bool movedThisFrame = false;
        bool began = false;
        bool ended = false;
    };
    std::map<std::int64_t, TrackedTouch> m_touches;
    int m_nextFingerId = 0;
    float m_rightTrigger = 0.0f;
    float m_leftTrigger = 0.0f;
};

}  // namespace engine::platform
