#pragma once
// A suspension wheel on a rigid body: our own model (docs/WHEEL_MODEL.md).
//
// The wheel hangs under a pivot, a pose in the body's axes. The wheel centre
// is at the pivot when the suspension is fully compressed and slides down the
// pivot's −Y axis by up to the suspension distance. Each physics step, before
// the world advances, the wheel casts a ray down that axis, and when it finds
// ground it applies the suspension force and the tyre forces to its body.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/physics/friction_curve.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine::physics {

class Collider;
class PhysicsWorld;
class RigidBody;

struct WheelSettings {
    float radius = 0.34f;              ///< m, > 0.
    float mass = 20.0f;                ///< kg, > 0; only sets the spin inertia ½·m·r².
    float suspensionDistance = 0.25f;  ///< m, ≥ 0: travel from full compression to full extension.
    float spring = 35000.0f;           ///< N/m, ≥ 0.
    float damper = 4500.0f;            ///< N·s/m, ≥ 0, on the compression speed.
    /// 0..1: where along the travel the spring is relaxed, 0 at full extension,
    /// 1 at full compression. A loaded wheel sits below it by load / spring.
    float targetPosition = 0.5f;
    float dampingRate = 0.25f;         ///< N·m·s/rad, ≥ 0: drag on the wheel's spin.
};

/// Empty when the settings can be used, otherwise what is wrong with them.
std::string wheelSettingsProblem(const WheelSettings& settings);

/// The wheel's ground contact of the last step.
struct WheelHit {
    Collider* collider = nullptr;  ///< The ground touched.
    glm::vec3 point{0.0f};         ///< World contact point, where the ray meets the ground.
    glm::vec3 normal{0.0f};        ///< Unit ground normal.
    float force = 0.0f;            ///< N, ≥ 0: suspension force pressing the tyre down (the wheel's load).
    glm::vec3 forwardDir{0.0f};    ///< Unit rolling direction in the ground plane.
    glm::vec3 sidewaysDir{0.0f};   ///< Unit, to the wheel's right in the ground plane.
    /// Negative when the wheel spins faster than the ground moves under it
    /// (driving), positive when slower (braking, 1 when locked).
    float forwardSlip = 0.0f;
    /// rad, slip angle: atan(sideways speed / max(|forward speed|, 1 m/s)),
    /// positive when the patch slides right.
    float sidewaysSlip = 0.0f;
};

class WheelCollider {
public:
    /// Throws std::invalid_argument for unusable settings.
    WheelCollider(RigidBody& body, const Pose& pivot, const WheelSettings& settings = {});
    ~WheelCollider();
    WheelCollider(const WheelCollider&) = delete;
    WheelCollider& operator=(const WheelCollider&) = delete;

    /// Null once the body was destroyed; the wheel then does nothing.
    RigidBody* body() const { return m_body; }

    const Pose& pivot() const { return m_pivot; }
    void setPivot(const Pose& pivot);

    const WheelSettings& settings() const { return m_settings; }
    /// Throws std::invalid_argument for unusable settings.
    void setSettings(const WheelSettings& settings);

    // A sleeping body wakes before the next step when any of these, or a
    // friction curve, differs from what its wheels last drove with by more
    // than a ten-thousandth (the jitter of a car coming to rest moves nothing).
    float motorTorque() const { return m_motorTorque; }
    /// N·m, positive drives forwards.
    void setMotorTorque(float torque) { m_motorTorque = torque; }
    float brakeTorque() const { return m_brakeTorque; }
    /// N·m; negative values count as 0.
    void setBrakeTorque(float torque) { m_brakeTorque = torque > 0.0f ? torque : 0.0f; }
    float steerAngle() const { return m_steerAngle; }
    /// Degrees about the pivot's up axis, positive to the right.
    void setSteerAngle(float degrees) { m_steerAngle = degrees; }

    const FrictionCurve& forwardFriction() const { return m_forwardFriction; }
    const FrictionCurve& sidewaysFriction() const { return m_sidewaysFriction; }
    /// Throw std::invalid_argument for an unusable curve (see curveProblem).
    void setForwardFriction(const FrictionCurve& curve);
    void setSidewaysFriction(const FrictionCurve& curve);

    /// rad/s, positive rolling forwards; exactly 0 while the brake holds it.
    float angularVelocity() const { return m_angularVelocity; }
    /// Revolutions per minute, signed like angularVelocity.
    float rpm() const;

    bool isGrounded() const { return m_grounded; }
    /// The contact of the last step, if the wheel touched ground.
    std::optional<WheelHit> groundHit() const;

    /// Wheel centre after suspension, and its rotation including steering and
    /// spin, from the body's current pose.
    Pose worldPose() const;

    /// A disabled wheel casts no ray, applies no force, has no ground hit and
    /// keeps its spin. Switching it, a new pivot or new settings wake the body.
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    /// Before any wheel's update: wakes the sleeping body when the ground
    /// under this wheel changed, a moving body reaches its ray or the drive
    /// differs from the one it came to rest with.
    void wakeIfDisturbed();
    /// Suspension, tyre forces and spin for one step of `dt` seconds; while
    /// the body sleeps the wheel stands still on its last contact.
    void update(float dt);
    void bodyDestroyed();
    void keepAwakeWhileTurning();

    /// What the game sets on the wheel each step.
    struct Drive {
        float motorTorque;
        float brakeTorque;
        float steerAngle;
        FrictionCurve forward;
        FrictionCurve sideways;
    };
    Drive drive() const;

    RigidBody* m_body;
    PhysicsWorld* m_world;
    Pose m_pivot;
    WheelSettings m_settings;
    FrictionCurve m_forwardFriction = kForwardFrictionShape;
    FrictionCurve m_sidewaysFriction = kSidewaysFrictionShape;
    float m_motorTorque = 0.0f;      // N·m
    float m_brakeTorque = 0.0f;      // N·m, ≥ 0
    float m_steerAngle = 0.0f;       // degrees, positive right
    float m_angularVelocity = 0.0f;  // rad/s
    float m_spinAngle = 0.0f;        // rad, 0..2π, about the axle, forwards positive
    float m_compression = 0.0f;      // m, 0 (extended) .. suspensionDistance
    bool m_grounded = false;
    bool m_enabled = true;
    WheelHit m_hit;
    Drive m_lastDrive{};  // as the last update that moved the wheel found it
};

}  // namespace engine::physics
