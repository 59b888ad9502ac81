#pragma once
// What the keyboard and the game pad ask of a menu this frame. The pad
// arrives as keys (its d-pad as the arrows, A as Space, B as C) and its
// left stick as the "Horizontal" and "Vertical" axes, each of which counts
// as one press each time it is pushed past half-way.

#include "engine/core/input.hpp"

namespace game {

struct MenuPresses {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool use = false;   ///< Return, Space or pad A
    bool back = false;  ///< Escape or pad B

    /// Any press that moves or uses the focus (back is none of them).
    bool steers() const { return left || right || up || down || use; }
};

class MenuKeys {
public:
    /// Call once a frame: the stick's edge is found against the last call.
    MenuPresses read(const engine::Input& input);

private:
    float m_stickX = 0.0f;  ///< the left stick's last sideways deflection, −1..1
    float m_stickY = 0.0f;  ///< its last upward deflection, −1..1
};

}  // namespace game
