#pragma once
// Headless engines with the physics system for the component tests: the
// scenes and templates in tests/engine/physics/data, run in real frames of
// one physics step each.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/components/box_collider_component.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "tests/support/log_capture.hpp"

namespace engine::physics::testing {

/// Records the contacts and trigger entries its object is told about.
class ContactProbe : public Reflected<ContactProbe, Behaviour> {
public:
    static constexpr const char* kTypeName = "ContactProbe";

    std::vector<Collision> collisions;
    std::vector<Component*> triggers;
    /// Switched off when its first contact arrives (a handler that changes the scene).
    GameObject* deactivateOnContact = nullptr;
    /// Loaded at once when a contact arrives (a handler that replaces the scene).
    std::string loadOnContact;

    void onCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision);
        if (deactivateOnContact) deactivateOnContact->setActive(false);
        if (!loadOnContact.empty()) engine().loadSceneNow(loadOnContact);
    }
    void onTriggerEnter(Component& other) override { triggers.push_back(&other); }
};

inline EngineOptions componentTestOptions() { return EngineOptions{COUNTERSTEER_TEST_DATA_DIR, 1}; }

using test_support::LogCapture;

class PhysicsComponents : public ::testing::Test {
protected:
    PhysicsComponents() : engine(componentTestOptions()), physics(std::make_unique<PhysicsSystem>(engine)) {
        PhysicsSystem::registerTypes(engine.types());
        engine.types().add<ContactProbe>();
        engine.addSystem(*physics);
    }
    ~PhysicsComponents() override {
        if (physics) engine.removeSystem(*physics);
    }

    /// Whole frames of one physics step each.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kFixedStep + 0.5f);
        for (int i = 0; i < frames; ++i) engine.frame(kFixedStep);
    }

    /// A 400 m × 400 m static slab whose top face is at y = 0.
    GameObject& ground() {
        GameObject& slab = engine.activeScene().createObject("Ground");
        slab.transform().setPosition({0.0f, -1.0f, 0.0f});
        slab.addComponent<BoxColliderComponent>()->setSize({400.0f, 2.0f, 400.0f});
        return slab;
    }

    /// A 1 m box with a body of `mass` kg at `position`.
    GameObject& crate(const std::string& name, const Vec3& position, float mass = 10.0f) {
        GameObject& box = engine.activeScene().createObject(name);
        box.transform().setPosition(position);
        box.addComponent<RigidBodyComponent>()->setMass(mass);
        box.addComponent<BoxColliderComponent>();
        return box;
    }

    Engine engine;
    std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace engine::physics::testing
