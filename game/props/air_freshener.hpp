#pragma once
// `CarAirFreshenerSwing`: the air freshener hanging from a cockpit's mirror.
// It keeps the world orientation it had when it was created while the car
// turns under it, and swings away from it as the car speeds up, brakes and
// corners, easing back once the car's motion settles. No physics of its own:
// it reads the car's rigid body each frame.
//
// Swing, per frame: with s the car's speed (m/s) and a its acceleration
// (m/s², the change of its velocity since the last frame over the frame
// time), the offset is the rotation of Euler angles −s × a × swingIntensity
// degrees about x, y and z, each clamped to ±45, applied about the axes of
// the start orientation. The rotation moves towards startRotation × offset
// by the fraction dt (at most 1) of the way, so a frame of a second or more
// lands on it.

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/components/rigid_body_component.hpp"

namespace game {

class CarAirFreshenerSwing : public engine::Reflected<CarAirFreshenerSwing, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "CarAirFreshenerSwing";
    static void reflect(engine::TypeBuilder<CarAirFreshenerSwing>& t);

    /// The car it hangs in; unset, the nearest object above it with a rigid body.
    engine::GameObject* car = nullptr;
    float swingIntensity = 1.0f;  ///< degrees of swing per (m/s × m/s²)
    /// The car's rigid body, taken when created; without one the freshener stays still.
    engine::physics::RigidBodyComponent* carRigidbody = nullptr;
    engine::Quat startRotation = engine::kIdentity;  ///< world rotation when created

    void awake() override;
    void update(float dt) override;

    /// The offset's Euler angles (degrees) for speed `speed` (m/s) and acceleration `acceleration` (m/s²).
    static engine::Vec3 swingAngles(float speed, const engine::Vec3& acceleration, float intensity);

private:
    engine::Vec3 m_lastVelocity{0.0f};  ///< m/s, the car's velocity at the last frame
};

}  // namespace game
