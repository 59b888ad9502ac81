#pragma once
// `FlyCam`: a desktop fly-through camera. The pointer's distance from the
// screen centre turns the rig (squared, so that the middle of the screen
// holds the view); W/S, D/A and R/F move it forward, right and up along its
// own axes, speeding up over about a quarter of a second and gliding on
// along the last direction for twice that once the keys are let go; the
// wheel changes the top speed. The pointer is hidden while it flies, and put
// at the centre when it starts, so that the view holds until it is moved.
//
// A pad flies it the same way: the right stick turns it as the pointer does
// at the screen's edge, the triggers (W/S) and the left stick ("Horizontal")
// move it, the shoulders (LeftShift/LeftControl) lift and lower it. The
// arrow keys move it as W/S and D/A do.
//
// Frames are timed in real time, so that it flies while the game is paused.

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace game {

class FlyCam : public engine::Reflected<FlyCam, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "FlyCam";
    static void reflect(engine::TypeBuilder<FlyCam>& t);

    float speed = 1.0f;          ///< m/s at full speed; the wheel adds to it
    float sensitivity = 100.0f;  ///< degrees of turn per (half screen)² of pointer offset
    bool inverted = false;       ///< pointer up pitches up instead of down
    float acceleration = 0.1f;   ///< speeding up: ×40 per second; slowing down: ×20
    float actSpeed = 0.0f;       ///< current share of full speed, 0..1
    engine::Vec3 lastDir{0.0f};  ///< the last key direction, unit length, own axes

    void awake() override;
    void onDestroy() override;
    void update(float dt) override;

private:
    void steer();
    engine::Vec3 keyDirection() const;
};

}  // namespace game
