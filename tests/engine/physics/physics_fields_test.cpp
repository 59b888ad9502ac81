#include <gtest/gtest.h>

#include "tests/engine/physics/component_fixture.hpp"

namespace engine::physics::testing {
namespace {

using PhysicsFields = PhysicsComponents;

// What scripts and scene files read comes back unchanged when written: the
// value codecs (vectors, force modes, friction curves, asset references) and
// the components' getters and setters agree, in the world and out of it.
TEST_F(PhysicsFields, EveryFieldRoundTripsWhatItReads) {
    GameObject& live = engine.activeScene().createObject("Live");
    GameObject& idle = engine.activeScene().createObject("Idle");
    idle.setActive(false);
    for (GameObject* object : {&live, &idle}) {
        object->addComponent<RigidBodyComponent>();
        for (const TypeInfo* type : engine.types().all()) {
            if (!type->create || type->name == "Transform" || type->name == "Rigidbody") continue;
            Component* c = object->addComponent(*type);
            for (const TypeInfo* t = type; t; t = t->base) {
                for (const FieldInfo& field : t->fields) {
                    const Value before = field.get(*c);
                    try {
                        field.set(*c, before, nullptr);
                    } catch (const ReflectionError&) {
                        continue;  // read-only property
                    }
                    EXPECT_EQ(field.get(*c), before) << object->name << ": " << type->name << "." << field.name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine::physics::testing
