#pragma once
// Headless scenes for the physics tests: a flat ground and a four-wheeled
// test chassis, stepped in the real world.

#include <array>
#include <memory>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::physics::testing {

/// A 400 m × 400 m box whose top face is at y = 0.
inline std::unique_ptr<Collider> makeGround(PhysicsWorld& world) {
    return std::make_unique<Collider>(world, BoxShape{{200.0f, 1.0f, 200.0f}}, Pose{{0.0f, -1.0f, 0.0f}});
}

inline void stepFor(PhysicsWorld& world, float seconds) {
    const int steps = static_cast<int>(seconds / kFixedStep + 0.5f);
    for (int i = 0; i < steps; ++i) world.step();
}

inline FrictionCurve withStiffness(FrictionCurve curve, float stiffness) {
    curve.stiffness = stiffness;
    return curve;
}

/// 1200 kg, a 1.8 × 0.5 × 4.2 m body box whose centre (and so the centre of
/// mass) is 0.15 m above the origin, wheels on pivots 0.2 m below the origin,
/// 1.6 m track, 2.6 m wheelbase. The tyres have the suggested curve shapes
/// with the stiffness the car's tyre model writes in straight driving
/// (forward 3.6, sideways 2.25 to 2.58).
struct TestChassis {
    static constexpr float kForwardStiffness = 3.6f;
    static constexpr float kSidewaysStiffness = 2.4f;
    static constexpr float kMass = 1200.0f;
    static constexpr float kPivotHeight = -0.2f;  // m, in the body's axes
    enum Wheel { FL, FR, RL, RR };

    TestChassis(PhysicsWorld& world, const glm::vec3& position, const WheelSettings& settings = {})
        : body(world, kMass, Pose{position}),
          box(body, BoxShape{{0.9f, 0.25f, 2.1f}}, Pose{{0.0f, 0.15f, 0.0f}}) {
        const std::array<glm::vec3, 4> pivots{glm::vec3{-0.8f, kPivotHeight, 1.3f}, glm::vec3{0.8f, kPivotHeight, 1.3f},
                                              glm::vec3{-0.8f, kPivotHeight, -1.3f},
                                              glm::vec3{0.8f, kPivotHeight, -1.3f}};
        for (std::size_t i = 0; i < 4; ++i) {
            wheels[i] = std::make_unique<WheelCollider>(body, Pose{pivots[i]}, settings);
            wheels[i]->setForwardFriction(withStiffness(kForwardFrictionShape, kForwardStiffness));
            wheels[i]->setSidewaysFriction(withStiffness(kSidewaysFrictionShape, kSidewaysStiffness));
        }
    }

    WheelCollider& wheel(Wheel w) { return *wheels[w]; }
    void setRearMotor(float torque) {
        wheel(RL).setMotorTorque(torque);
        wheel(RR).setMotorTorque(torque);
    }
    void setBrakes(float torque) {
        for (auto& w : wheels) w->setBrakeTorque(torque);
    }
    /// Forward speed in the body's axes, m/s.
    float forwardSpeed() const { return glm::dot(body.velocity(), body.rotation() * glm::vec3{0, 0, 1}); }

    RigidBody body;
    Collider box;
    std::array<std::unique_ptr<WheelCollider>, 4> wheels;
};

}  // namespace engine::physics::testing
