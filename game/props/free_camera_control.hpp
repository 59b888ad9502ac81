#pragma once
// `FreeCameraControl`: look around a scene by touch or mouse. One finger (or
// the left mouse button) drags the rig along its own axes; two fingers pinch
// the main camera's field of view and twist the rig about its up axis; the
// right mouse button turns it with the pointer; the wheel zooms. The field of
// view stays within minZoom..maxZoom.
//
// Frames are timed in real time, so that the view can be moved while the
// game is paused (photo mode).

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace game {

class FreeCameraControl : public engine::Reflected<FreeCameraControl, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "FreeCameraControl";
    static void reflect(engine::TypeBuilder<FreeCameraControl>& t);

    float panSpeed = 0.5f;       ///< m per pixel dragged, per second
    float rotationSpeed = 0.5f;  ///< turn factor (degrees per degree of twist or per unit of "Mouse X")
    float zoomSpeed = 5.0f;      ///< degrees of view per pixel of pinch, per second
    float minZoom = 5.0f;        ///< degrees
    float maxZoom = 60.0f;       ///< degrees
    engine::Vec2 previousTouchDelta{0.0f};     ///< px, finger 1 − finger 2 in the last two-finger frame
    engine::Vec3 previousMousePosition{0.0f};  ///< px, the pointer last frame

    void update(float dt) override;

    /// The angle in degrees from `from` to `to`, positive when turning anticlockwise
    /// (their 2D cross product is 0 or more); 0 when either is (nearly) zero.
    static float signedAngle(engine::Vec2 from, engine::Vec2 to);

private:
    void zoomBy(float degrees);
};

}  // namespace game
