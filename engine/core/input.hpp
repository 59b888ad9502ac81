#pragma once
// What the player is pressing, touching and tilting. The platform layer (or
// the scenario runner) feeds events in; behaviours read the state. Keys and
// buttons are "held", "went down this frame" and "went up this frame".

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class Key {
    W, A, S, D, Up, Down, Left, Right, Space, Return, Escape, LeftShift, LeftControl,
    L, R, G, C, M, H, P, F11, Backspace, Tab, F, F3,
    Count
};

/// "W", "Space", "LeftShift", ...; nullopt for a name that is not a key.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // pixels, origin bottom left
    Vec2 deltaPosition{0.0f};  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    Input();

    // --- fed by the platform or the scenario runner ---
    void setKey(Key key, bool down);
    void setMouseButton(int button, bool down);
    void setMousePosition(const Vec2& pixels);
    void addMouseScroll(float amount);
    void setTouches(std::vector<Touch> touches) { m_touches = std::move(touches); }
    void setAcceleration(const Vec3& g) { m_acceleration = g; }
    /// The window's drawable size in pixels, the frame of pointer positions.
    void setScreenSize(const Vec2& pixels) { m_screenSize = pixels; }
    /// Holds a named axis at `value` until released, whatever the keys say.
    void holdAxis(const std::string& name, float value) { m_heldAxes[name] = value; }
    void releaseAxis(const std::string& name) { m_heldAxes.erase(name); }
    /// A controller stick or trigger feeding an axis, -1..1 (0 when centred).
    void setControllerAxis(const std::string& name, float value) { m_controllerAxes[name] = value; }

    /// Called once at the start of each frame with the real frame time:
    /// smooths the key-driven axes.
    void beginFrame(float unscaledDt);
    /// Called at the end of each frame: clears the "this frame" flags.
    void endFrame();
    /// Takes this frame's key presses and releases, so that no behaviour sees
    /// them: for an overlay that holds the screen (an advert). Held keys stay held.
    void swallowKeyPresses();

    // --- read by behaviours ---
    bool getKey(Key key) const { return m_keys[index(key)].held; }
    bool getKeyDown(Key key) const { return m_keys[index(key)].down; }
    bool getKeyUp(Key key) const { return m_keys[index(key)].up; }
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return m_mousePosition; }
    /// "Horizontal", "Vertical" (smoothed, -1..1), "Mouse X", "Mouse Y",
    /// "Mouse ScrollWheel", and the button axes, 1 while held: "Fire1"
    /// (left mouse button or LeftControl), "Fire2" (right mouse button),
    /// "Jump" (Space), "Reload" (R), "Crouch" (C), "LShift" (LeftShift);
    /// 0 for an unknown name.
    float getAxis(std::string_view name) const;
    /// The same without smoothing: -1, 0 or 1 for keys.
    float getAxisRaw(std::string_view name) const;
    const std::vector<Touch>& touches() const { return m_touches; }
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    /// Device acceleration in g, device axes; zero where there is no sensor.
    Vec3 acceleration() const { return m_acceleration; }
    /// Pixels; 1280 × 720 until the platform says otherwise (runs without a window).
    Vec2 screenSize() const { return m_screenSize; }

    /// Whether the mouse pointer is drawn; the platform shows or hides it to match.
    bool cursorVisible() const { return m_cursorVisible; }
    void setCursorVisible(bool visible) { m_cursorVisible = visible; }
    /// Puts the pointer at `pixels` (origin bottom left) at once, with no
    /// movement counted; the platform moves the system's pointer to match.
    void warpPointer(const Vec2& pixels);
    /// The last warp not yet applied by the platform, once.
    std::optional<Vec2> takePointerWarp();

private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct SmoothedAxis {
        Key negative, positive, altNegative, altPositive;
        float value = 0.0f;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    float rawKeyAxis(const SmoothedAxis& axis) const;
    /// A button axis's value, or nullopt for a name that is not one.
    std::optional<float> buttonAxis(std::string_view name) const;
    void setButton(ButtonState& state, bool down);

    std::array<ButtonState, static_cast<std::size_t>(Key::Count)> m_keys{};
    std::array<ButtonState, 3> m_mouseButtons{};
    Vec2 m_mousePosition{0.0f};
    Vec2 m_mouseDelta{0.0f};
    Vec2 m_lastMousePosition{0.0f};
    float m_scroll = 0.0f;
    float m_scrollThisFrame = 0.0f;
    std::vector<Touch> m_touches;
    Vec3 m_acceleration{0.0f};
    Vec2 m_screenSize{1280.0f, 720.0f};
    bool m_cursorVisible = true;
    std::optional<Vec2> m_pointerWarp;
    std::map<std::string, SmoothedAxis, std::less<>> m_axes;
    std::map<std::string, float, std::less<>> m_heldAxes;
    std::map<std::string, float, std::less<>> m_controllerAxes;
};

}  // namespace engine
