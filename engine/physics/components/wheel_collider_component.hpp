#pragma once
// WheelCollider: a suspension wheel of the nearest live Rigidbody at or above
// its object (our wheel model, docs/WHEEL_MODEL.md). The wheel's pivot is the
// object's pose relative to the body's object, refreshed before every physics
// step, so that moving or tilting the object (ride height, camber) moves the
// wheel. The radius and the suspension distance are multiplied by the
// object's world scale along its up (Y) axis: scaling the wheel's object
// resizes the wheel.
//
// Every setting goes through this component: it writes the scaled settings
// onto the physics wheel before each step. The torques, the steering angle
// and the friction curves are read from and written to the physics wheel
// directly, so either way of setting them is seen by both.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/friction_curve.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::physics {

class ColliderComponent;
class PhysicsScene;
class RigidBodyComponent;

/// The wheel's ground contact of the last physics step.
struct WheelGroundHit {
    /// The ground touched; null for a collider not made by a collider component.
    ColliderComponent* collider = nullptr;
    Vec3 point{0.0f};        ///< m, world, where the suspension ray meets the ground
    Vec3 normal{0.0f};       ///< unit ground normal
    float force = 0.0f;      ///< N, ≥ 0: the suspension's load on the tyre
    Vec3 forwardDir{0.0f};   ///< unit rolling direction in the ground plane
    Vec3 sidewaysDir{0.0f};  ///< unit, to the wheel's right in the ground plane
    /// Negative while the wheel spins faster than the ground moves under it
    /// (driving), positive when slower (braking; 1 when locked).
    float forwardSlip = 0.0f;
    /// rad, slip angle, positive when the contact patch slides right.
    float sidewaysSlip = 0.0f;
};

class WheelColliderComponent final : public Reflected<WheelColliderComponent, Behaviour> {
public:
    static constexpr const char* kTypeName = "WheelCollider";
    static void reflect(TypeBuilder<WheelColliderComponent>& t);

    WheelColliderComponent() = default;
    ~WheelColliderComponent() override;

    // Settings. Each setter throws std::invalid_argument for a value the
    // wheel model cannot use (see wheelSettingsProblem).
    /// m, > 0, before the object's scale.
    float radius() const { return m_settings.radius; }
    void setRadius(float radius);
    /// kg, > 0: the spin inertia ½·m·r² only.
    float mass() const { return m_settings.mass; }
    void setMass(float mass);
    /// m, ≥ 0, before the object's scale: travel from full compression to full extension.
    float suspensionDistance() const { return m_settings.suspensionDistance; }
    void setSuspensionDistance(float distance);
    /// N/m, ≥ 0.
    float spring() const { return m_settings.spring; }
    void setSpring(float spring);
    /// N·s/m, ≥ 0.
    float damper() const { return m_settings.damper; }
    void setDamper(float damper);
    /// 0..1: where the spring is relaxed, 0 at full extension, 1 at full compression.
    float targetPosition() const { return m_settings.targetPosition; }
    void setTargetPosition(float position);
    /// N·m·s/rad, ≥ 0: drag on the wheel's spin.
    float wheelDampingRate() const { return m_settings.dampingRate; }
    void setWheelDampingRate(float rate);

    /// Throw std::invalid_argument for an unusable curve (see curveProblem).
    FrictionCurve forwardFriction() const;
    void setForwardFriction(const FrictionCurve& curve);
    FrictionCurve sidewaysFriction() const;
    void setSidewaysFriction(const FrictionCurve& curve);

    /// N·m, positive drives forwards.
    float motorTorque() const;
    void setMotorTorque(float torque);
    /// N·m; negative values count as 0.
    float brakeTorque() const;
    void setBrakeTorque(float torque);
    /// Degrees about the wheel's up axis, positive to the right.
    float steerAngle() const;
    void setSteerAngle(float degrees);

    /// Revolutions per minute, positive rolling forwards.
    float rpm() const;
    bool isGrounded() const;
    /// The contact of the last step, if the wheel touched ground.
    std::optional<WheelGroundHit> groundHit() const;
    /// World position of the wheel's centre after suspension and its rotation
    /// with steering and spin. Without physics: hanging fully extended.
    void getWorldPose(Vec3& position, Quat& rotation) const;

    /// The Rigidbody this wheel belongs to; null when not live.
    RigidBodyComponent* attachedRigidbody() const { return m_body; }
    /// The physics wheel; null when not live or without a PhysicsSystem.
    WheelCollider* wheel() const { return m_wheel.get(); }

    void onEnable() override { join(); }
    void onDisable() override { leave(); }

private:
    friend class PhysicsScene;
    friend class PhysicsSystem;
    friend class RigidBodyComponent;

    void join();
    void leave();
    void rejoin();
    /// Before each step: placePivot when the transform (or one above it) changed.
    void syncPivot();
    /// Pivot and scaled settings from the transforms.
    void placePivot();
    WheelSettings scaledSettings(const Vec3& scale) const;
    void changeSettings(const WheelSettings& settings);
    /// changeSettings with one field of the current settings replaced.
    void changeSetting(float WheelSettings::*field, float value);
    void report(const std::string& problem);

    WheelSettings m_settings;  // before the object's scale
    FrictionCurve m_forwardFriction = kForwardFrictionShape;
    FrictionCurve m_sidewaysFriction = kSidewaysFrictionShape;
    float m_motorTorque = 0.0f;  // N·m, kept for when the wheel is made
    float m_brakeTorque = 0.0f;  // N·m, ≥ 0
    float m_steerAngle = 0.0f;   // degrees

    std::shared_ptr<PhysicsScene> m_scene;
    RigidBodyComponent* m_body = nullptr;
    std::unique_ptr<WheelCollider> m_wheel;
    std::uint64_t m_pivotStamp = 0;  // the transform's pose stamp when the pivot was last taken
    std::string m_reportedProblem;
};

}  // namespace engine::physics
