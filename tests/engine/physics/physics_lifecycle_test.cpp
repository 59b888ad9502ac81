/*
 * Counts the bodies, colliders and wheels held by the physics scene while objects are destroyed,
 * instantiated, switched off and carried across scene loads. Tests change the engine's objects,
 * run frames where the change needs them, and compare a census with the number expected to be
 * live. Other checks follow which body a collider is attached to, and what happens when the
 * physics system is made late or outlives its engine.
 */
#include <gtest/gtest.h>

#include "engine/physics/components/physics_scene.hpp"
#include "engine/physics/components/wheel_collider_component.hpp"
#include "tests/engine/physics/component_fixture.hpp"

namespace engine::physics::testing {
namespace {

using PhysicsLifecycle = PhysicsComponents;

struct Census {
    std::size_t bodies, colliders, wheels;
    friend bool operator==(const Census&, const Census&) = default;
};

// Dereferences the scene pointer unchecked, so the system must have a scene. The last test relies
// on that still holding after the engine is gone.
Census censusOf(const PhysicsSystem& physics) {
    const PhysicsScene& scene = *physics.scene();
    return {scene.bodyCount(), scene.colliderCount(), scene.wheelCount()};
}

TEST_F(PhysicsLifecycle, DestroyInstantiateAndSceneLoads_LeaveOnlyWhatIsLive) {
    engine.loadSceneNow("yard");
    // Ground, Crate, the chassis' box; two bodies; four wheels.
    EXPECT_EQ(censusOf(*physics), (Census{2, 3, 4}));
    run(0.5f);

    engine.destroy(*engine.find("Crate"));
    engine.instantiate("templates/crate", {0.0f, 5.0f, 0.0f}, kIdentity);
    GameObject& kept = engine.instantiate("templates/crate", {0.0f, 8.0f, 3.0f}, kIdentity);
    engine.dontDestroyOnLoad(kept);
    // The frame carries out the destroy and both instantiations before counting. Destroying the
    // crate takes {2, 3, 4} to {1, 2, 4}, and two new crates with one body and one collider each
    // make it {3, 4, 4}.
    engine.frame(kFixedStep);
    EXPECT_EQ(censusOf(*physics), (Census{3, 4, 4}));
    run(0.5f);

    engine.destroy(*engine.find("Car"));  // destroyed in the same frame as the scene load
    engine.loadScene("empty");
    engine.frame(kFixedStep);
    EXPECT_EQ(engine.activeScene().name(), "empty");
    EXPECT_EQ(censusOf(*physics), (Census{1, 1, 0})) << "only the kept crate";
    const float before = kept.transform().position().y;
    run(0.5f);
    EXPECT_LT(kept.transform().position().y, before) << "the kept crate still falls";
    EXPECT_FALSE(physics->raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f).has_value())
        << "the old ground is gone";
}

TEST_F(PhysicsLifecycle, DeactivatedCar_LeavesTheWorld_AndComesBackWhole) {
    engine.loadSceneNow("yard");
    run(1.0f);
    GameObject& car = *engine.find("Car");
    car.setActive(false);
    // No frame runs between the switch and the count, so deactivation must take effect at once.
    // The crate's body stays, with the colliders of crate and ground.
    EXPECT_EQ(censusOf(*physics), (Census{1, 2, 0}));
    run(0.2f);
    car.setActive(true);
    EXPECT_EQ(censusOf(*physics), (Census{2, 3, 4}));
    for (const char* name : {"FL/Collider", "RR/Collider"}) {
        EXPECT_EQ(car.find(name)->getComponent<WheelColliderComponent>()->attachedRigidbody(),
                  car.getComponent<RigidBodyComponent>());
    }
}

TEST_F(PhysicsLifecycle, InnerBodySwitchedOff_ItsCollidersJoinTheOuterBody) {
    GameObject& outer = crate("Outer", {0.0f, 5.0f, 0.0f});
    GameObject& inner = engine.activeScene().createObject("Inner", &outer);
    inner.transform().setLocalPosition({0.0f, 0.0f, 2.0f});
    auto* innerBody = inner.addComponent<RigidBodyComponent>();
    auto* innerBox = inner.addComponent<BoxColliderComponent>();
    ASSERT_EQ(innerBox->attachedRigidbody(), innerBody);

    innerBody->setEnabled(false);
    EXPECT_EQ(innerBox->attachedRigidbody(), outer.getComponent<RigidBodyComponent>());
    // The inner box now counts towards the outer body: equal boxes at z 0 and z 2 balance at (0 +
    // 2) / 2 = 1. Enabling the inner body again takes its box back, and the centre returns to 0.
    EXPECT_NEAR(outer.getComponent<RigidBodyComponent>()->centerOfMass().z, 1.0f, 1e-5f);
    innerBody->setEnabled(true);
    EXPECT_EQ(innerBox->attachedRigidbody(), innerBody);
    EXPECT_NEAR(outer.getComponent<RigidBodyComponent>()->centerOfMass().z, 0.0f, 1e-5f);
}

TEST(PhysicsSystemLifetime, MadeAfterTheScene_TakesInWhatIsLive_AndMayOutliveTheEngine) {
    auto engine = std::make_unique<Engine>(componentTestOptions());
    PhysicsSystem::registerTypes(engine->types());
    engine->types().add<ContactProbe>();
    engine->loadSceneNow("yard");
    // The scene is already loaded here, so the system has to pick up the live components itself.
    // The count below is taken before any frame runs.
    auto physics = std::make_unique<PhysicsSystem>(*engine);
    engine->addSystem(*physics);
    EXPECT_EQ(censusOf(*physics), (Census{2, 3, 4}));
    for (int i = 0; i < 25; ++i) engine->frame(kFixedStep);
    EXPECT_LT(engine->find("Crate")->transform().position().y, 3.0f);
    // A second system on the same engine is refused.
    EXPECT_THROW(PhysicsSystem{*engine}, std::logic_error);

    // Locals die in reverse order, which would end the physics system first. The explicit reset
    // ends the engine first instead, and the system must then be empty but still readable.
    engine.reset();
    EXPECT_EQ(censusOf(*physics), (Census{0, 0, 0}));
}

}  // namespace
}  // namespace engine::physics::testing
