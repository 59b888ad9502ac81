// What the car shows of its driving: brake lights, the cockpit's wheel,
// needles and hands, the camera pivot, the visible wheels on their
// suspension, and crash sparks and dents on hitting metal.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/contact.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/mesh.hpp"
#include "game/vehicle/body_dents.hpp"
#include "game/vehicle/car.hpp"

namespace game {
namespace {

// Cockpit: the steering wheel turns eight times as far as the road wheels.
constexpr float kSteeringWheelTurns = 8.0f;
constexpr float kSteeringWheelEase = 0.07f;
constexpr float kSpeedNeedleEase = 0.1f;
constexpr float kRevNeedleEase = 0.2f;
/// The hands' "Speed" is the wheel's turn per step over this many degrees.
constexpr float kHandsTurnPerStep = 0.72f;

// Camera pivot.
constexpr float kPivotEase = 0.07f;

/// Crashes below this Speed make no effect.
constexpr float kCrashMinSpeed = 5.0f;

/// A wheel's turn is shown once it reaches this (a rolling wheel turns far
/// more each step; below it, 0.08 rpm, the turn is gathered), degrees.
constexpr float kSmallestShownTurn = 0.01f;

/// Spins a visible wheel by its rotation rate over one physics step, adding
/// the turn not shown yet. A still wheel is left alone, so that nothing below
/// it has to be placed again.
void spin(engine::Transform& wheel, float rpm, float& unshownTurn) {
    unshownTurn += engine::Time::kFixedDeltaTime * (rpm / 60.0f * 360.0f);
    if (std::abs(unshownTurn) < kSmallestShownTurn) return;
    wheel.rotate(engine::kRight, unshownTurn);
    unshownTurn = 0.0f;
}

/// Turns a spun front wheel to the steering angle. Subtracting the read-back
/// roll keeps the yaw right when the spin has flipped the Euler form. The
/// Euler round trip alone changes the last bits: that is not written.
void steer(engine::Transform& wheel, float steerAngle) {
    const engine::Vec3 e = wheel.localEulerAngles();
    const engine::Vec3 steered{e.x, steerAngle - e.z, e.z};
    if (!engine::sameRotationBarRounding(engine::quatFromEuler(steered), wheel.localRotation())) {
        wheel.setLocalEulerAngles(steered);
    }
}

/// A wheel centre that moves less than this (a hundredth of a millimetre)
/// is left in place: a car at rest still jitters by the solver's rounding.
constexpr float kSmallestShownMove = 1e-5f;

/// The visible wheel beside a collider (its pivot's "Wheel") follows the
/// wheel centre on its suspension; its rotation stays its own.
void placeOnSuspension(engine::Transform* wheel, const WheelColliderComponent& collider) {
    if (!wheel) return;
    engine::Vec3 position;
    engine::Quat rotation;
    collider.getWorldPose(position, rotation);
    if (glm::distance(position, wheel->position()) >= kSmallestShownMove) wheel->setPosition(position);
}

/// Turns a cockpit part to `yaw` degrees about its up axis, unless it is
/// there bar rounding (the eased values settle by ever smaller steps).
void turnTo(engine::Transform* part, float yaw) {
    if (!part) return;
    const engine::Quat turned = engine::quatFromEuler({0.0f, yaw, 0.0f});
    if (!engine::sameRotationBarRounding(turned, part->localRotation())) part->setLocalEulerAngles({0.0f, yaw, 0.0f});
}

}  // namespace

void Car::brakeLights() {
    if (Brakes) Brakes->setActive(BrakeValue > 0.0f);
}

void Car::cockpitAnimation() {
    ang += (FL->steerAngle() * kSteeringWheelTurns - ang) * kSteeringWheelEase;
    spd += (rpm * 1.3f * speed_factor / 20.0f - spd) * kSpeedNeedleEase;
    dash_rpm += (enginePitch() * 170.0f * rpm_factor - dash_rpm) * kRevNeedleEase;
    turnTo(InteriorWheel, ang);
    turnTo(RPM_dash, dash_rpm);
    turnTo(Speed_dash, spd);
    delta_steer = ang - temp_ang;
    temp_ang = ang;
    if (driver_hands) driver_hands->SetFloat("Speed", delta_steer / kHandsTurnPerStep);
}

// In a slide the pivot turns towards it and dips; speed and braking move it
// forward, the throttle pulls it back. Reversing looks backwards at once.
void Car::cameraPivot() {
    if (!Cam) return;
    if (gear == -1) {
        Cam->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        Cam->setLocalPosition(CamTargetPos);
        return;
    }
    const float slide = localVel.x / (std::abs(localVel.z) + 1.0f);
    Cam->setLocalEulerAngles({0.0f, std::clamp(slide * 15.0f, -50.0f, 50.0f), 0.0f});
    const engine::Vec3 target{
        CamTargetPos.x,
        CamTargetPos.y - std::abs(std::clamp(slide * 15.0f, -20.0f, 20.0f) / 50.0f),
        std::abs(std::clamp(slide * 20.0f, -20.0f, 20.0f) / 30.0f) + Speed / 120.0f - 0.1f * ThrottleValue +
            0.22f * BrakeValue,
    };
    const engine::Vec3 now = Cam->localPosition();
    Cam->setLocalPosition(now + (target - now) * kPivotEase);
}

void Car::wheelVisuals() {
    if (FLWheel) {
        spin(*FLWheel, FL->rpm(), unshown_wheel_turn[0]);
        steer(*FLWheel, FL->steerAngle());
    }
    if (FRWheel) {
        spin(*FRWheel, FR->rpm(), unshown_wheel_turn[1]);
        steer(*FRWheel, FR->steerAngle());
    }
    if (RLWheel) spin(*RLWheel, RL->rpm(), unshown_wheel_turn[2]);
    if (RRWheel) spin(*RRWheel, RR->rpm(), unshown_wheel_turn[3]);
    placeWheelsOnSuspension();
}

void Car::placeWheelsOnSuspension() {
    placeOnSuspension(FLWheel, *FL);
    placeOnSuspension(FRWheel, *FR);
    placeOnSuspension(RLWheel, *RL);
    placeOnSuspension(RRWheel, *RR);
}

// A copy of another player's car has no wheel rates of its own: all four
// turn by the received rpm.
void Car::copyWheelVisuals() {
    placeWheelsOnSuspension();
    const std::array<engine::Transform*, 4> wheels{FLWheel, FRWheel, RLWheel, RRWheel};
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i]) spin(*wheels[i], rpm, unshown_wheel_turn[i]);
    }
    if (FLWheel) steer(*FLWheel, FL->steerAngle());
    if (FRWheel) steer(*FRWheel, FR->steerAngle());
}

void Car::onCollisionEnter(const engine::Collision& collision) {
    if (!m_assembled || Speed <= kCrashMinSpeed) return;
    if (!collision.other || collision.other->tag != "Metallic" || collision.contacts.empty()) return;
    const engine::Vec3 contact = collision.contacts.front().point;
    if (crash_fx) engine().instantiate(*crash_fx, contact, engine::kIdentity);
    if (Visual_Damage) dentBody(contact);
}

// The car's own copy of the body mesh takes the dent; the shared asset stays
// whole for every other car using it.
void Car::dentBody(const engine::Vec3& contact) {
    if (!body_mesh || !body_mesh->mesh()) return;
    const engine::Transform& pose = transform();
    const MeshPlacement placement{pose.position() + pose.rotation() * mesh_offset, pose.rotation(), mesh_scale};
    auto dented = std::make_shared<engine::render::Mesh>(*body_mesh->mesh());
    if (dentVertices(dented->positions, placement, contact, Speed, engine().random()) == 0) return;
    // Bounds are derived from the positions, so the new mesh carries its own.
    body_mesh->setMesh(std::move(dented));
}

}  // namespace game
