/*
 * Runs rigid body components inside an engine and checks that transform and physics body stay in
 * step in both directions. Simulation moves the transform of a dynamic body, while code that moves
 * a transform drives a kinematic body or teleports a dynamic one. Properties are also set through
 * the reflected names, and a last test runs the same components with no physics system at all.
 */
#include <gtest/gtest.h>

#include "engine/physics/components/physics_codecs.hpp"
#include "tests/engine/physics/component_fixture.hpp"

namespace engine::physics::testing {
namespace {

/// Reads its Rigidbody's centre of mass when it wakes, before the Rigidbody
/// listed after it on the object has had any callback.
class CenterOfMassReader : public Reflected<CenterOfMassReader, Behaviour> {
public:
    static constexpr const char* kTypeName = "CenterOfMassReader";
    // Starts at a value the test does not expect, so an awake that never ran would show.
    Vec3 seen{-1.0f};
    void awake() override { seen = gameObject().getComponent<RigidBodyComponent>()->centerOfMass(); }
};

using RigidbodyComponent = PhysicsComponents;

TEST_F(RigidbodyComponent, Falls_OntoStaticGround_AndItsTransformFollows) {
    ground();
    GameObject& box = crate("Crate", {0.0f, 3.0f, 0.0f});
    // Fifteen steps of 0.02 s fall 9.81 · 0.02² · (15 · 16 / 2) = 0.471 m, against 0.441 m for
    // exact free fall. The tolerance of 0.05 covers the difference.
    run(0.3f);
    // Free fall for 0.3 s (semi-implicit steps land a few cm below the exact 2.56 m).
    EXPECT_NEAR(box.transform().position().y, 3.0f - 0.5f * 9.81f * 0.09f, 0.05f);
    run(2.0f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(box.getComponent<RigidBodyComponent>()->velocity()), 0.05f);
}

TEST_F(RigidbodyComponent, Kinematic_FollowsItsTransform_AndPushesWhatItMeets) {
    ground();
    GameObject& pusher = crate("Pusher", {0.0f, 0.5f, 0.0f});
    auto* body = pusher.getComponent<RigidBodyComponent>();
    body->setIsKinematic(true);
    GameObject& target = crate("Target", {2.0f, 0.5f, 0.0f});
    for (int i = 1; i <= 100; ++i) {
        // The transform is set before the frame, and the body must have reached it by the end of
        // that same frame, without lagging a step behind.
        pusher.transform().setPosition({0.04f * static_cast<float>(i), 0.5f, 0.0f});  // 2 m/s
        engine.frame(kFixedStep);
        ASSERT_NEAR(body->body()->position().x, 0.04f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-6f) << "gravity does not act on a kinematic body";
    EXPECT_GT(target.transform().position().x, 4.0f) << "pushed ahead of the pusher at x = 4";
}

TEST_F(RigidbodyComponent, CenterOfMass_FollowsTheColliders_ForABehaviourThatWakesFirst_ThenIsSetThroughTheComponent) {
    // The type has to be registered before the template that uses it is instantiated.
    engine.types().add<CenterOfMassReader>();
    GameObject& object = engine.instantiate("templates/com_reader", {0.0f, 5.0f, 0.0f}, kIdentity);
    // Two unit boxes, at (0, 0.3, 0) and (0, 0, 1): the centroid is midway.
    const Vec3 seen = object.getComponent<CenterOfMassReader>()->seen;
    // The centre is the mean of two equal boxes: y (0.3 + 0) / 2 = 0.15 and z (0 + 1) / 2 = 0.5.
    EXPECT_NEAR(seen.y, 0.15f, 1e-5f);
    EXPECT_NEAR(seen.z, 0.5f, 1e-5f);

    auto* body = object.getComponent<RigidBodyComponent>();
    const FieldInfo* field = body->type().findField("centerOfMass");
    ASSERT_NE(field, nullptr);
    // Writes through the reflected field, as a script or template would. The value must reach the
    // physics body at once, since no frame runs before it is read back.
    field->set(*body, FieldCodec<Vec3>::encode({0.0f, -0.25f, 0.2f}), nullptr);
    EXPECT_EQ(body->body()->centerOfMass(), (Vec3{0.0f, -0.25f, 0.2f}));
    // The object still stands at y 5, so the centre lies at 5 - 0.25 = 4.75.
    EXPECT_NEAR(body->worldCenterOfMass().y, 4.75f, 1e-5f);
    EXPECT_EQ(FieldCodec<Vec3>::decode(field->get(*body), nullptr), (Vec3{0.0f, -0.25f, 0.2f}));
}

TEST_F(RigidbodyComponent, TransformMovedByCode_TeleportsADynamicBody_KeepingItsVelocity) {
    GameObject& box = crate("Crate", {0.0f, 10.0f, 0.0f});
    run(0.5f);
    const Vec3 velocity = box.getComponent<RigidBodyComponent>()->velocity();
    box.transform().setPosition({5.0f, 20.0f, 0.0f});
    engine.frame(kFixedStep);
    EXPECT_NEAR(box.transform().position().x, 5.0f, 1e-4f);
    // After about 0.5 s of falling the speed is near -4.9 m/s, so one step moves the box about 0.1
    // m below y 20. Losing the velocity in the teleport would miss by far more than 0.01, while
    // the gravity of this one step adds only 0.004.
    EXPECT_NEAR(box.transform().position().y, 20.0f + velocity.y * kFixedStep, 0.01f);
}

TEST_F(RigidbodyComponent, GravityOffAndDrag_FloatAndSlowByDragTimesTheStepEachStep) {
    GameObject& box = crate("Crate", {0.0f, 10.0f, 0.0f});
    auto* body = box.getComponent<RigidBodyComponent>();
    body->setUseGravity(false);
    body->setDrag(1.0f);
    body->setVelocity({10.0f, 0.0f, 0.0f});
    run(1.0f);
    EXPECT_NEAR(box.transform().position().y, 10.0f, 1e-3f);
    // Each step keeps 1 - 1.0 · 0.02 = 0.98 of the speed, and 50 steps leave about 3.64 m/s.
    // Smooth exponential decay would give 3.68, which the tolerance rejects.
    EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(0.98f, 50.0f), 0.01f);
}

TEST_F(RigidbodyComponent, ScriptNames_ReadAndDriveTheBody) {
    GameObject& box = crate("Crate", {0.0f, 10.0f, 0.0f});
    auto* body = box.getComponent<RigidBodyComponent>();
    body->setUseGravity(false);
    const TypeInfo& type = body->type();
    type.findField("velocity")->set(*body, FieldCodec<Vec3>::encode({1.0f, 0.0f, 0.0f}), nullptr);
    // VelocityChange ignores mass and acts at once, so z reads 2 without a frame in between.
    type.findMethod("AddForce")->invoke(body, {FieldCodec<Vec3>::encode({0.0f, 0.0f, 2.0f}), Value("VelocityChange")});
    EXPECT_EQ(FieldCodec<Vec3>::decode(type.findField("velocity")->get(*body), nullptr), (Vec3{1.0f, 0.0f, 2.0f}));
    // An unknown mode name fails in the reflection layer, while a bad mass is refused by the
    // component's own check with a different exception.
    EXPECT_THROW(type.findMethod("AddForce")->invoke(body, {FieldCodec<Vec3>::encode({}), Value("Shove")}),
                 ReflectionError);
    EXPECT_THROW(type.findField("mass")->set(*body, Value(-3.0), nullptr), std::invalid_argument);
}

TEST(RigidbodyWithoutPhysics, TheSceneRuns_AndTheComponentsDoNothing) {
    Engine engine(componentTestOptions());
    PhysicsSystem::registerTypes(engine.types());
    engine.types().add<ContactProbe>();
    LogCapture log;
    engine.loadSceneNow("yard");
    for (int i = 0; i < 50; ++i) engine.frame(kFixedStep);
    GameObject* crate = engine.find("Crate");
    ASSERT_NE(crate, nullptr);
    // Exact equality is right here: with no physics system, nothing may write the transform.
    EXPECT_EQ(crate->transform().position().y, 3.0f);
    EXPECT_EQ(crate->getComponent<RigidBodyComponent>()->body(), nullptr);
    EXPECT_LE(log.lines.size(), 1u) << "one warning for the whole run at most";
}

}  // namespace
}  // namespace engine::physics::testing
