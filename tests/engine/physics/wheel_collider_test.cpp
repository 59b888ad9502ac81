/*
 * Drives a four-wheeled test chassis on flat ground and compares its motion and wheel readings
 * with hand calculations. Most tests first let the car settle on its springs, then apply a torque,
 * steer angle, push or pose, step the world for a set time and read the body and the ground hits.
 * Slip is negative when a wheel turns faster than the ground passes and positive when it lags
 * behind. Expected values come from the default wheel settings and the chassis constants, so
 * changing either moves the limits used here.
 */
#include "engine/physics/wheel_collider.hpp"

#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace engine::physics {
namespace {

using testing::makeGround;
using testing::stepFor;
using testing::TestChassis;

constexpr glm::vec3 kForwardAxis{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kUpAxis{0.0f, 1.0f, 0.0f};

class WheelColliderTest : public ::testing::Test {
protected:
    // The world is declared first, so the ground and the car, which are built in it, are destroyed
    // before it.
    PhysicsWorld world;
    std::unique_ptr<Collider> ground = makeGround(world);
    TestChassis car{world, {0.0f, 0.8f, 0.0f}};

    void settle() { stepFor(world, 2.0f); }
};

TEST_F(WheelColliderTest, SettlesOnItsSpringsAtTheExpectedSagAndStaysStill) {
    const WheelSettings s;
    const float load = TestChassis::kMass * 9.81f / 4.0f;
    // The spring's rest point already lies targetPosition of the travel above full extension; the
    // weight, 1200 · 9.81 / 4 = 2943 N on each wheel, compresses it further by load / spring.
    const float compression = s.targetPosition * s.suspensionDistance + load / s.spring;
    // Adds up from the ground: the wheel centre at one radius, the travel that is left, and the
    // 0.2 m from the pivot up to the body's origin, which enters by subtracting a negative height.
    const float expectedHeight = s.radius + (s.suspensionDistance - compression) - TestChassis::kPivotHeight;
    settle();
    const glm::vec3 start = car.body.position();
    EXPECT_NEAR(start.y, expectedHeight, 0.005f);
    for (auto& wheel : car.wheels) {
        ASSERT_TRUE(wheel->groundHit());
        EXPECT_NEAR(wheel->groundHit()->force, load, 0.02f * load);
        EXPECT_NEAR(wheel->worldPose().position.y, s.radius, 0.005f);
    }

    // A car at rest must not creep: five more seconds may move it by less than 5 mm.
    stepFor(world, 5.0f);
    EXPECT_LT(glm::length(car.body.position() - start), 0.005f);
    EXPECT_LT(glm::length(car.body.velocity()), 0.01f);
    EXPECT_LT(std::fabs(car.wheel(TestChassis::RL).rpm()), 1.0f);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesItStraightWithNegativeSlip) {
    settle();
    car.setRearMotor(400.0f);
    stepFor(world, 3.0f);
    // 2 × 400 N·m / 0.34 m on 1200 kg is about 1.96 m/s² for 3 s.
    EXPECT_GT(car.forwardSpeed(), 5.0f);
    // The ideal gain is 1.96 · 3 = 5.9 m/s, so 6 is a ceiling the car cannot pass without force
    // from nowhere.
    EXPECT_LT(car.forwardSpeed(), 6.0f);
    EXPECT_NEAR(car.body.position().x, 0.0f, 0.02f);
    EXPECT_GT(glm::dot(car.body.rotation() * kForwardAxis, kForwardAxis), 0.9999f);
    const WheelHit driven = *car.wheel(TestChassis::RL).groundHit();
    EXPECT_LT(driven.forwardSlip, 0.0f);
    EXPECT_GT(driven.forwardSlip, -0.1f);
    EXPECT_NEAR(car.wheel(TestChassis::FL).groundHit()->forwardSlip, 0.0f, 0.01f);
    // The rolling wheel turns at the ground speed.
    const float groundRpm = car.forwardSpeed() / WheelSettings{}.radius * 60.0f / (2.0f * 3.14159265f);
    EXPECT_NEAR(car.wheel(TestChassis::FR).rpm(), groundRpm, 0.02f * groundRpm);
}

TEST_F(WheelColliderTest, TorqueBeyondGripSpinsTheWheelsAndReadsStronglyNegativeSlip) {
    settle();
    car.setRearMotor(3000.0f);
    stepFor(world, 0.5f);
    const WheelCollider& rear = car.wheel(TestChassis::RR);
    EXPECT_LT(rear.groundHit()->forwardSlip, -0.5f);
    // The rims must run at more than twice the car's speed, which shows the wheels spinning and
    // not merely creeping ahead.
    EXPECT_GT(rear.angularVelocity() * WheelSettings{}.radius, 2.0f * car.forwardSpeed());
    EXPECT_GT(car.forwardSpeed(), 0.5f);
}

TEST_F(WheelColliderTest, BrakesLockTheWheelsAndStopTheCarLevel) {
    settle();
    const float restHeight = car.body.position().y;
    // Sets only the body's speed. The wheels are still standing, so braking has to wait until they
    // have caught up.
    car.body.setVelocity({0.0f, 0.0f, 20.0f});
    stepFor(world, 0.3f);  // the wheels pick up the rolling speed
    // Taken after the wheels have spun up, since that costs some speed, and before the brakes, so
    // the stopping distance covers the braking alone.
    const float startZ = car.body.position().z;
    const float startSpeed = car.forwardSpeed();
    car.setBrakes(3000.0f);
    world.step();
    world.step();
    for (auto& wheel : car.wheels) {
        EXPECT_EQ(wheel->rpm(), 0.0f);
        EXPECT_GT(wheel->groundHit()->forwardSlip, 0.9f);
    }
    // The nose dives a little, but sliding along the ground never reads as
    // the suspension extending: the car stays on its wheels.
    for (int i = 0; i < 250; ++i) {
        world.step();
        for (auto& wheel : car.wheels) ASSERT_TRUE(wheel->isGrounded()) << "step " << i;
        EXPECT_NEAR(car.body.position().y, restHeight, 0.03f);
    }
    EXPECT_LT(glm::length(car.body.velocity()), 0.05f);
    // Locked tyres slide on the asymptote of the forward curve.
    const float deceleration = kForwardFrictionShape.asymptoteValue * TestChassis::kForwardStiffness * 9.81f;
    // Stopping distance is v² / 2a. The mass does not appear because the friction force grows with
    // the load, which is the weight itself.
    const float expected = startSpeed * startSpeed / (2.0f * deceleration);
    const float distance = car.body.position().z - startZ;
    EXPECT_NEAR(distance, expected, 0.15f * expected);
    EXPECT_NEAR(car.body.position().x, 0.0f, 0.05f);
}

TEST_F(WheelColliderTest, SidewaysPushSlidesThenStopsWithoutRolling) {
    settle();
    const glm::vec3 start = car.body.position();
    // A velocity change ignores the mass, so the car starts sliding at 5 m/s to the right.
    car.body.addForce({5.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    stepFor(world, 0.2f);
    EXPECT_GT(car.body.velocity().x, 1.0f);
    EXPECT_GT(car.wheel(TestChassis::FL).groundHit()->sidewaysSlip, 0.4f);  // sliding right
    stepFor(world, 3.0f);
    EXPECT_LT(glm::length(car.body.velocity()), 0.05f);
    const float slid = car.body.position().x - start.x;
    // From 5 m/s, v² / 2d puts the mean deceleration between 5 m/s² for 2.5 m and 12.5 m/s² for 1
    // m.
    EXPECT_GT(slid, 1.0f);
    EXPECT_LT(slid, 2.5f);
    // A cosine of 0.999 allows a lean of about 2.6 degrees.
    EXPECT_GT(glm::dot(car.body.rotation() * kUpAxis, kUpAxis), 0.999f);
}

TEST_F(WheelColliderTest, PositiveSteerAngleTurnsToTheRight) {
    settle();
    car.wheel(TestChassis::FL).setSteerAngle(15.0f);
    car.wheel(TestChassis::FR).setSteerAngle(15.0f);
    // Read before any step, so the steer angle must show in the wheel's pose at once. At 15
    // degrees the forward axis has an x of about 0.26.
    const Pose front = car.wheel(TestChassis::FL).worldPose();
    EXPECT_NEAR((front.rotation * kForwardAxis).x, std::sin(glm::radians(15.0f)), 1e-3f);
    car.setRearMotor(300.0f);
    stepFor(world, 3.0f);
    EXPECT_GT(car.body.position().x, 0.5f);
    EXPECT_GT((car.body.rotation() * kForwardAxis).x, 0.1f);
}

TEST_F(WheelColliderTest, CenterOfMassMovedForwardLoadsTheFrontWheels) {
    // Moved before settling, so that the springs come to rest under the new load. The share in
    // front is (1.3 + 0.65) / 2.6 = 0.75.
    car.body.setCenterOfMass(car.body.centerOfMass() + glm::vec3{0.0f, 0.0f, 0.65f});
    settle();
    const float front = car.wheel(TestChassis::FL).groundHit()->force;
    const float rear = car.wheel(TestChassis::RL).groundHit()->force;
    // 0.65 m ahead of the middle of a 2.6 m wheelbase: 3/4 of the weight in front.
    EXPECT_NEAR(front / (front + rear), 0.75f, 0.01f);
}

TEST_F(WheelColliderTest, WheelInTheAirHasNoHitAndHangsFullyExtended) {
    // A kinematic body does not fall, so the wheels stay out of reach of the ground while the step
    // runs and the motor can spin one freely.
    car.body.setKinematic(true);
    car.body.setPosition({0.0f, 3.0f, 0.0f});
    car.wheel(TestChassis::RL).setMotorTorque(50.0f);
    world.step();
    EXPECT_FALSE(car.wheel(TestChassis::RL).groundHit());
    EXPECT_GT(car.wheel(TestChassis::RL).rpm(), 0.0f);
    const WheelSettings s;
    EXPECT_NEAR(car.wheel(TestChassis::RL).worldPose().position.y,
                3.0f + TestChassis::kPivotHeight - s.suspensionDistance, 1e-4f);
}

TEST_F(WheelColliderTest, WheelsOfAKinematicCarRollWithItsMoves) {
    settle();
    Pose pose = car.body.pose();
    car.body.setKinematic(true);
    for (int i = 0; i < 50; ++i) {
        // Advancing by speed times step keeps 10 m/s whatever the step length. No velocity is set,
        // so the wheels have to get their rolling from the change of pose: about 281 rpm at a
        // radius of 0.34 m.
        pose.position.z += 10.0f * kFixedStep;  // moved from outside at 10 m/s
        car.body.setPose(pose);
        world.step();
    }
    const float rollingRpm = 10.0f / WheelSettings{}.radius * 60.0f / (2.0f * 3.14159265f);
    for (auto& wheel : car.wheels) {
        ASSERT_TRUE(wheel->isGrounded());
        EXPECT_NEAR(wheel->rpm(), rollingRpm, 0.05f * rollingRpm);
        EXPECT_NEAR(wheel->groundHit()->forwardSlip, 0.0f, 0.05f);
    }
}

// The wheels of a car look for their ground among what lies under the whole
// car; a floor of many tiles (more than that list keeps, for small ones)
// must carry it as one slab does.
TEST(WheelColliderOnTiles, SettlesAsOnOneSlab) {
    PhysicsWorld slabWorld;
    const std::unique_ptr<Collider> slab = makeGround(slabWorld);
    TestChassis onSlab{slabWorld, {0.3f, 0.8f, 0.2f}};
    stepFor(slabWorld, 2.0f);
    for (const float tile : {1.0f, 0.2f}) {
        PhysicsWorld world;
        std::vector<std::unique_ptr<Collider>> floor;
        // Both floors are 6 m wide: 6 × 6 = 36 tiles of 1 m, or 30 × 30 = 900 of 0.2 m.
        const int across = static_cast<int>(6.0f / tile);
        for (int i = 0; i < across; ++i) {
            for (int j = 0; j < across; ++j) {
                // Centres the floor on the origin, from -2.5 to 2.5 for 1 m tiles. Half a metre
                // down with a half height of 0.5 puts the top faces at y = 0, level with the slab.
                const glm::vec3 at{(i - across / 2 + 0.5f) * tile, -0.5f, (j - across / 2 + 0.5f) * tile};
                floor.push_back(std::make_unique<Collider>(world, BoxShape{glm::vec3{0.5f * tile, 0.5f, 0.5f * tile}},
                                                           Pose{at}));
            }
        }
        // Same start as the car on the slab, so any difference in height or wheel force comes from
        // the floor.
        TestChassis car{world, {0.3f, 0.8f, 0.2f}};
        stepFor(world, 2.0f);
        EXPECT_NEAR(car.body.position().y, onSlab.body.position().y, 1e-4f) << tile << " m tiles";
        for (int w = 0; w < 4; ++w) {
            ASSERT_TRUE(car.wheels[w]->isGrounded()) << tile << " m tiles, wheel " << w;
            EXPECT_NEAR(car.wheels[w]->groundHit()->force, onSlab.wheels[w]->groundHit()->force, 1.0f);
        }
    }
}

TEST_F(WheelColliderTest, RejectsUnusableSettingsAndCurves) {
    WheelSettings bad;
    // The target position is a fraction of the suspension travel, so 1.5 lies beyond its end.
    bad.targetPosition = 1.5f;
    EXPECT_THROW(car.wheel(TestChassis::FL).setSettings(bad), std::invalid_argument);
    FrictionCurve curve = car.wheel(TestChassis::FL).sidewaysFriction();
    // The rest of the curve is the one in use, so this value alone causes the exception.
    curve.asymptoteSlip = 0.0f;
    EXPECT_THROW(car.wheel(TestChassis::FL).setSidewaysFriction(curve), std::invalid_argument);
}

}  // namespace
}  // namespace engine::physics
