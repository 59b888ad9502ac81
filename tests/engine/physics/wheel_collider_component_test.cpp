/*
 * Tests wheel components on a car built from a template: settling on the suspension, driving under
 * motor torque, and passing changed transforms on to the physics wheel. Each component keeps the
 * settings as written, while the wheel underneath holds them scaled and placed relative to the
 * body. Two failure cases follow, a bad value in a template and a wheel with no rigid body above
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_builder.hpp"
#include "engine/physics/components/wheel_collider_component.hpp"
#include "tests/engine/physics/component_fixture.hpp"

namespace engine::physics::testing {
namespace {

constexpr const char* kWheels[4] = {"FL", "FR", "RL", "RR"};

class WheelColliderComponents : public PhysicsComponents {
protected:
    // The car starts at y 0.6, just above its resting height of about 0.581, so it settles with
    // hardly any drop.
    GameObject& chassis() {
        ground();
        return engine.instantiate("templates/chassis", {0.0f, 0.6f, 0.0f}, kIdentity);
    }
    // Neither lookup is checked for null, so the car must have a child of that name with a
    // Collider object holding the component.
    static WheelColliderComponent& wheel(GameObject& car, const char* name) {
        return *car.find(std::string(name) + "/Collider")->getComponent<WheelColliderComponent>();
    }
};

TEST_F(WheelColliderComponents, ChassisTemplate_SettlesOnItsWheels_ThenDrivesForwardUnderMotorTorque) {
    GameObject& car = chassis();
    EXPECT_FLOAT_EQ(wheel(car, "FL").forwardFriction().stiffness, 3.6f) << "curve read from the template";
    run(2.0f);
    // 2943 N per wheel sits each wheel 0.041 m below its pivot, 0.2 m below the origin.
    EXPECT_NEAR(car.transform().position().y, 0.34f + 0.041f + 0.2f, 0.01f);
    EXPECT_LT(glm::length(car.getComponent<RigidBodyComponent>()->velocity()), 0.02f);
    for (const char* name : kWheels) {
        const std::optional<WheelGroundHit> hit = wheel(car, name).groundHit();
        ASSERT_TRUE(hit.has_value()) << name;
        // The weight is shared evenly, 1200 · 9.81 / 4 = 2943 N. The tolerance of 150 N allows for
        // small differences between the wheels.
        EXPECT_NEAR(hit->force, 1200.0f * 9.81f / 4.0f, 150.0f) << name;
        EXPECT_EQ(hit->collider, engine.find("Ground")->getComponent<ColliderComponent>()) << name;
    }

    // Both rear wheels get the same torque, so nothing should turn the car off its line. Together
    // they push with about 600 / 0.34 = 1765 N, which brings 1200 kg to roughly 4.4 m/s in 3 s
    // before losses.
    wheel(car, "RL").setMotorTorque(300.0f);
    wheel(car, "RR").setMotorTorque(300.0f);
    run(3.0f);
    const Vec3 velocity = car.getComponent<RigidBodyComponent>()->velocity();
    EXPECT_GT(velocity.z, 3.0f);
    EXPECT_NEAR(car.transform().position().x, 0.0f, 0.1f) << "straight ahead";
    EXPECT_GT(wheel(car, "RL").rpm(), 0.0f);
    Vec3 position;
    Quat rotation;
    wheel(car, "FL").getWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 0.34f, 0.01f) << "the wheel centre one radius above the ground";
}

TEST_F(WheelColliderComponents, PivotMovesAndScale_ReachTheWheelBeforeTheNextStep) {
    GameObject& car = chassis();
    run(0.1f);
    GameObject& pivot = *car.find("FL");
    // The x scale differs from the other two to show that it does not affect the size: radius
    // becomes 0.51 and suspension travel 0.375, both from the factor 1.5.
    pivot.transform().setLocalScale({0.82f, 1.5f, 1.5f});
    pivot.transform().setLocalPosition({-0.85f, -0.1f, 1.3f});
    pivot.transform().setLocalEulerAngles({0.0f, 0.0f, -3.0f});
    engine.frame(kFixedStep);

    const WheelCollider& w = *wheel(car, "FL").wheel();
    EXPECT_FLOAT_EQ(w.settings().radius, 0.34f * 1.5f);
    EXPECT_FLOAT_EQ(w.settings().suspensionDistance, 0.25f * 1.5f);
    EXPECT_FLOAT_EQ(wheel(car, "FL").radius(), 0.34f) << "the field keeps its unscaled value";
    // The pivot is given relative to the body, so the local position comes back unchanged although
    // the car stands well above y 0.
    EXPECT_NEAR(w.pivot().position.x, -0.85f, 1e-6f);
    EXPECT_NEAR(w.pivot().position.y, -0.1f, 1e-6f);
    // The angle of a rotation carries no sign, so the turn of -3 degrees reads as 3.
    EXPECT_NEAR(glm::angle(w.pivot().rotation), glm::radians(3.0f), 1e-5f);
}

TEST_F(WheelColliderComponents, BadSettingInATemplate_IsAnErrorNamingFileAndPlace) {
    try {
        engine.instantiate("templates/bad_wheel", {}, kIdentity);
        FAIL() << "expected an error";
    } catch (const SceneFileError& e) {
        // The message must give both the file and the path inside it, so that a wrong value can be
        // found among many nested objects.
        EXPECT_NE(std::string(e.what()).find("bad_wheel.json at /children/0/components/0/fields/radius"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("radius must be positive"), std::string::npos) << e.what();
    }
}

TEST_F(WheelColliderComponents, WithoutARigidbody_IsLoggedAndDoesNothing) {
    LogCapture log;
    GameObject& loose = engine.activeScene().createObject("Loose");
    auto* w = loose.addComponent<WheelColliderComponent>();
    run(0.1f);
    // No physics wheel is made without a body. Queries on the component must still work and simply
    // report that it is not grounded.
    EXPECT_EQ(w->wheel(), nullptr);
    EXPECT_FALSE(w->isGrounded());
    EXPECT_TRUE(log.mentions("WheelCollider on Loose: needs a live Rigidbody"));
}

}  // namespace
}  // namespace engine::physics::testing
