/*
 * Checks how contacts found by the physics step reach the behaviours on the objects involved.
 * Crates fall onto a static slab in the fixture's scene, and ContactProbe components keep what
 * they were told for the checks after the run. Later tests have handlers throw, switch an object
 * off or replace the scene, and the dispatch has to cope with each while it is still under way.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/physics/components/physics_scene.hpp"
#include "tests/engine/physics/component_fixture.hpp"

namespace engine::physics::testing {
namespace {

/// Throws from its contact handler.
class FaultyHandler : public Reflected<FaultyHandler, Behaviour> {
public:
    static constexpr const char* kTypeName = "FaultyHandler";
    void onCollisionEnter(const Collision&) override { throw std::runtime_error("handler fault"); }
};

using ContactDispatch = PhysicsComponents;

TEST_F(ContactDispatch, ContactStart_ReachesBothSides_WithTheOtherObjectAndMirroredNormals) {
    GameObject& slab = ground();
    auto* slabProbe = slab.addComponent<ContactProbe>();
    GameObject& box = crate("Crate", {0.0f, 3.0f, 0.0f});
    auto* boxProbe = box.addComponent<ContactProbe>();
    // The crate's underside starts 2.5 m up and lands after about 0.7 s, so it rests for over a
    // second in which a repeated report would show.
    run(2.0f);

    ASSERT_EQ(boxProbe->collisions.size(), 1u) << "a resting contact is reported once";
    const Collision& hit = boxProbe->collisions.front();
    EXPECT_EQ(hit.other, &slab);
    EXPECT_EQ(hit.otherCollider, slab.getComponent<BoxColliderComponent>());
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts.front().normal.y, 0.99f) << "from the ground towards the crate";
    // Other minus this: the ground at rest minus a crate falling at about 7 m/s.
    EXPECT_GT(hit.relativeVelocity.y, 5.0f);

    ASSERT_EQ(slabProbe->collisions.size(), 1u);
    const Collision& seen = slabProbe->collisions.front();
    EXPECT_EQ(seen.other, &box);
    EXPECT_EQ(seen.otherCollider, box.getComponent<BoxColliderComponent>());
    EXPECT_LT(seen.contacts.front().normal.y, -0.99f);
    // Each side gets the other's velocity minus its own, so the two values differ only in sign.
    EXPECT_FLOAT_EQ(seen.relativeVelocity.y, -hit.relativeVelocity.y);
}

TEST_F(ContactDispatch, ColliderOnAChildObject_ReportsToItAndToTheBodysObject) {
    GameObject& slab = ground();
    auto* slabProbe = slab.addComponent<ContactProbe>();
    GameObject& car = engine.activeScene().createObject("Car");
    car.transform().setPosition({0.0f, 2.0f, 0.0f});
    auto* carProbe = car.addComponent<ContactProbe>();
    // The body sits on the car while the only collider is on its child, so one contact concerns
    // two objects.
    car.addComponent<RigidBodyComponent>();
    GameObject& bumper = engine.activeScene().createObject("Bumper", &car);
    auto* bumperProbe = bumper.addComponent<ContactProbe>();
    auto* bumperBox = bumper.addComponent<BoxColliderComponent>();
    // The collider finds the body on its parent as soon as it is added, before any step.
    EXPECT_EQ(bumperBox->attachedRigidbody(), car.getComponent<RigidBodyComponent>());
    run(1.5f);

    EXPECT_EQ(carProbe->collisions.size(), 1u);
    EXPECT_EQ(bumperProbe->collisions.size(), 1u);
    ASSERT_EQ(slabProbe->collisions.size(), 1u);
    EXPECT_EQ(slabProbe->collisions.front().other, &car) << "the body's object";
    EXPECT_EQ(slabProbe->collisions.front().otherCollider, bumperBox);
}

TEST_F(ContactDispatch, Trigger_ReachesOnTriggerEnterOnBothSides_AndStopsNothing) {
    ground();
    GameObject& zone = engine.activeScene().createObject("Zone");
    zone.transform().setPosition({0.0f, 2.0f, 0.0f});
    auto* zoneBox = zone.addComponent<BoxColliderComponent>();
    zoneBox->setSize({4.0f, 1.0f, 4.0f});
    zoneBox->setIsTrigger(true);
    auto* zoneProbe = zone.addComponent<ContactProbe>();
    GameObject& box = crate("Crate", {0.0f, 4.0f, 0.0f});
    auto* boxProbe = box.addComponent<ContactProbe>();
    // The zone spans 1.5 to 2.5 m. The crate starts above it with its underside at 3.5 m and comes
    // to rest with its top at 1 m, so it passes right through.
    run(2.0f);

    ASSERT_EQ(zoneProbe->triggers.size(), 1u);
    // Each side is handed the other's collider component, not its object.
    EXPECT_EQ(zoneProbe->triggers.front(), box.getComponent<BoxColliderComponent>());
    ASSERT_EQ(boxProbe->triggers.size(), 1u);
    EXPECT_EQ(boxProbe->triggers.front(), zoneBox);
    EXPECT_TRUE(zoneProbe->collisions.empty());
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f) << "fell through the trigger onto the ground";
}

TEST_F(ContactDispatch, HandlersThatThrowOrSwitchTheOtherOff_AreContained) {
    // The fixture registers ContactProbe and the physics types but not this one.
    engine.types().add<FaultyHandler>();
    GameObject& slab = ground();
    slab.addComponent<FaultyHandler>();
    GameObject& box = crate("Crate", {0.0f, 3.0f, 0.0f});
    auto* boxProbe = box.addComponent<ContactProbe>();
    // Three metres to the side, so the two 1 m crates never touch and each has its own contact
    // with the slab.
    GameObject& other = crate("Other", {3.0f, 3.0f, 0.0f});
    auto* otherProbe = other.addComponent<ContactProbe>();
    // The probe switches off its own object from inside its handler, while the contact is being
    // reported.
    otherProbe->deactivateOnContact = &other;
    LogCapture log;
    run(1.5f);

    EXPECT_TRUE(log.mentions("onCollisionEnter of FaultyHandler on Ground failed: handler fault"));
    EXPECT_EQ(boxProbe->collisions.size(), 1u) << "the other side still hears of it";
    EXPECT_EQ(otherProbe->collisions.size(), 1u);
    EXPECT_FALSE(other.activeSelf());
    // An inactive object keeps its components, but they hold no collider or body in the physics
    // world.
    EXPECT_EQ(other.getComponent<BoxColliderComponent>()->collider(), nullptr);
    EXPECT_EQ(other.getComponent<RigidBodyComponent>()->body(), nullptr);
}

TEST_F(ContactDispatch, HandlerThatReplacesTheScene_EndsTheDispatchCleanly) {
    engine.loadSceneNow("yard");
    GameObject& slab = *engine.find("Ground");
    auto* first = slab.addComponent<ContactProbe>();
    // The load happens inside the handler and takes away the slab, this probe and the one added
    // next, which are all part of the dispatch in progress.
    first->loadOnContact = "empty";
    slab.addComponent<ContactProbe>();  // would be next on the same object
    run(1.5f);
    // slab and first belonged to the replaced scene, so from here on the checks go through engine
    // and physics.
    EXPECT_EQ(engine.activeScene().name(), "empty");
    EXPECT_EQ(physics->scene()->colliderCount(), 0u);
}

}  // namespace
}  // namespace engine::physics::testing
