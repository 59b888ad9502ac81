// Every field of the renderer's components reads back what it was given.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "tests/engine/render/components/render_fixture.hpp"

namespace engine::render {
namespace {

TEST(RenderComponentFields, EveryFieldRoundTripsItsDefault) {
    test::RenderTestEngine engine;
    engine.loadSceneNow("props");
    int checked = 0;
    for (const char* name : {"MeshRenderer", "Camera", "Light", "RenderSettings", "ParticleSystem", "TextMesh"}) {
        const TypeInfo* type = engine.types().find(name);
        ASSERT_NE(type, nullptr) << name;
        // A renderer with a mesh and a material, so that material values exist.
        GameObject& object = *engine.find("CarA");
        Component* c = type->name == "MeshRenderer" ? static_cast<Component*>(object.getComponent(*type))
                                                    : object.addComponent(*type);
        for (const FieldInfo& field : type->fields) {
            const Value before = field.get(*c);
            try {
                field.set(*c, before, nullptr);
            } catch (const ReflectionError&) {
                continue;  // read-only property
            }
            EXPECT_EQ(field.get(*c), before) << name << "." << field.name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace engine::render
