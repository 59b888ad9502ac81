/*
 * Drives rigid bodies directly in a physics world, without engine or components. Each test builds
 * a world, attaches colliders to bodies, applies a force, pose or setting, then steps and compares
 * with simple mechanics. Many worlds have zero gravity, so that the velocity read back comes only
 * from what the test applied. Mass properties follow from the colliders, so these are attached
 * before forces are applied.
 */
#include "engine/physics/rigid_body.hpp"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace engine::physics {
namespace {

using testing::makeGround;
using testing::stepFor;

TEST(RigidBody_Fall, BoxAndSphereComeToRestOnTheGroundAtTheirSize) {
    PhysicsWorld world;
    auto ground = makeGround(world);
    RigidBody box(world, 50.0f, Pose{{0.0f, 3.0f, 0.0f}});
    // Box sizes are half extents: a half height of 0.3 puts the resting centre at y 0.3.
    Collider boxShape(box, BoxShape{{0.5f, 0.3f, 0.5f}});
    RigidBody ball(world, 5.0f, Pose{{4.0f, 2.0f, 0.0f}});
    Collider ballShape(ball, SphereShape{0.4f});

    stepFor(world, 3.0f);
    EXPECT_NEAR(box.position().y, 0.3f, 0.01f);
    EXPECT_NEAR(ball.position().y, 0.4f, 0.01f);
    EXPECT_LT(glm::length(box.velocity()), 0.01f);
    EXPECT_NEAR(box.position().x, 0.0f, 0.01f);
}

TEST(RigidBody_Force, ModesTable) {
    struct Case {
        ForceMode mode;
        float expectedVelocity;  // m/s after one step, of a 4 kg body given 8 units along x
    };
    // With a step of 0.02 s the rows expect 0.04, 0.16, 2 and 8 m/s. Mass divides only Force and
    // Impulse, and the step length scales only Force and Acceleration.
    const Case cases[] = {
        {ForceMode::Force, 8.0f / 4.0f * kFixedStep},
        {ForceMode::Acceleration, 8.0f * kFixedStep},
        {ForceMode::Impulse, 8.0f / 4.0f},
        {ForceMode::VelocityChange, 8.0f},
    };
    for (const Case& c : cases) {
        // A fresh world for each mode keeps the velocity of one row out of the next.
        PhysicsWorld world(glm::vec3{0.0f});
        RigidBody body(world, 4.0f);
        Collider shape(body, SphereShape{0.5f});
        body.addForce({8.0f, 0.0f, 0.0f}, c.mode);
        world.step();
        EXPECT_NEAR(body.velocity().x, c.expectedVelocity, 1e-4f) << static_cast<int>(c.mode);
        world.step();  // a continuous force lasts one step only
        EXPECT_NEAR(body.velocity().x, c.expectedVelocity, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(RigidBody_Torque, AngularImpulseTurnsByImpulseOverInertia) {
    PhysicsWorld world(glm::vec3{0.0f});
    RigidBody body(world, 12.0f);
    Collider shape(body, BoxShape{{1.0f, 1.0f, 1.0f}});  // I = 12·(1+1)/3 = 8 kg·m²
    EXPECT_NEAR(body.inertiaTensor().x, 8.0f, 1e-4f);
    body.addTorque({4.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // An impulse acts at once, so 4 / 8 = 0.5 rad/s can be read without a step.
    EXPECT_NEAR(body.angularVelocity().x, 0.5f, 1e-4f);
}

TEST(RigidBody_CenterOfMass, FollowsTheCollidersUntilSetAndMovingItKeepsThePose) {
    PhysicsWorld world(glm::vec3{0.0f});
    RigidBody body(world, 100.0f, Pose{{1.0f, 2.0f, 3.0f}});
    Collider box(body, BoxShape{{0.5f, 0.5f, 0.5f}}, Pose{{0.0f, 0.4f, 0.0f}});
    EXPECT_NEAR(body.centerOfMass().y, 0.4f, 1e-5f);
    EXPECT_NEAR(body.worldCenterOfMass().y, 2.4f, 1e-5f);

    // Lowers the centre from 0.4 to 0.15. The checks below make sure that only the centre moves:
    // the body stays at y 2 and its box at 2 + 0.4 = 2.4.
    body.setCenterOfMass(body.centerOfMass() + glm::vec3{0.0f, -0.25f, 0.2f});
    EXPECT_NEAR(body.centerOfMass().y, 0.15f, 1e-5f);
    EXPECT_NEAR(body.centerOfMass().z, 0.2f, 1e-5f);
    EXPECT_NEAR(body.position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(box.worldPose().position.y, 2.4f, 1e-5f);

    // A centre that still followed the colliders would now move to (0.4 + 2) / 2 = 1.2. Once set
    // by hand it must ignore new ones.
    Collider second(body, BoxShape{{0.5f, 0.5f, 0.5f}}, Pose{{0.0f, 2.0f, 0.0f}});
    EXPECT_NEAR(body.centerOfMass().y, 0.15f, 1e-5f);  // stays where it was set
}

TEST(RigidBody_CenterOfMass, ForceThroughItDoesNotTurnTheBodyButOffItDoes) {
    PhysicsWorld world(glm::vec3{0.0f});
    RigidBody body(world, 100.0f);
    Collider box(body, BoxShape{{0.5f, 0.5f, 2.0f}});
    body.setCenterOfMass({0.0f, 0.0f, 1.0f});
    body.addForceAtPosition({1000.0f, 0.0f, 0.0f}, body.worldCenterOfMass());
    world.step();
    EXPECT_NEAR(body.angularVelocity().y, 0.0f, 1e-6f);
    // The lever runs from the centre of mass to the origin, (0, 0, -1), so a force of 1000 N along
    // x gives a torque of -1000 N·m about y.
    body.addForceAtPosition({1000.0f, 0.0f, 0.0f}, body.position());  // 1 m behind the centre of mass
    world.step();
    EXPECT_LT(body.angularVelocity().y, -1e-3f);  // the tail is pushed right: the nose turns left
}

TEST(RigidBody_Kinematic, FollowsItsPosePushesOthersAndFallsOnceDynamicAgain) {
    PhysicsWorld world;
    auto ground = makeGround(world);
    RigidBody pusher(world, 1000.0f, Pose{{0.0f, 0.5f, 0.0f}});
    Collider pusherShape(pusher, BoxShape{{0.5f, 0.5f, 0.5f}});
    pusher.setKinematic(true);
    RigidBody crate(world, 10.0f, Pose{{1.2f, 0.5f, 0.0f}});
    Collider crateShape(crate, BoxShape{{0.5f, 0.5f, 0.5f}});

    for (int i = 1; i <= 50; ++i) {
        // Only the position is set. The velocity checked afterwards has to come from the movement
        // itself, 0.02 m per 0.02 s step.
        pusher.setPosition({0.02f * i, 0.5f, 0.0f});  // 1 m/s along x
        world.step();
    }
    EXPECT_NEAR(pusher.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(pusher.position().y, 0.5f, 1e-5f);  // gravity ignored
    EXPECT_NEAR(pusher.velocity().x, 1.0f, 0.01f);
    // The pusher's front face ends at x 1.5, so a crate merely touching it would have its centre
    // at 2.0. The limit of 1.9 leaves room for some overlap.
    EXPECT_GT(crate.position().x, 1.9f);  // pushed ahead of the pusher

    // Moves the pusher away from the crate and up to y 3, so that once dynamic it falls freely to
    // its half height of 0.5.
    pusher.setPosition({-5.0f, 3.0f, 0.0f});
    pusher.setKinematic(false);
    stepFor(world, 2.0f);
    EXPECT_NEAR(pusher.position().y, 0.5f, 0.02f);
}

TEST(RigidBody_Mass, RejectsNonPositiveMass) {
    PhysicsWorld world;
    // Zero is refused as well as negative values, and both the constructor and the setter check.
    EXPECT_THROW(RigidBody(world, 0.0f), std::invalid_argument);
    RigidBody body(world, 1.0f);
    EXPECT_THROW(body.setMass(-2.0f), std::invalid_argument);
}

}  // namespace
}  // namespace engine::physics
