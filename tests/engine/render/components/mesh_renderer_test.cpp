// MeshRenderer as scene files set it up and as game code changes its
// materials.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "tests/engine/render/components/render_fixture.hpp"

namespace engine::render {
namespace {

// The cast is unchecked, so the path must name a material. Comparing the result by pointer works
// because loading the same path again yields the same shared material.
std::shared_ptr<Material> assetMaterial(Engine& engine, std::string_view path) {
    return std::static_pointer_cast<MaterialAsset>(engine.assets().load(MaterialAsset::kAssetKind, path))->material();
}

MeshRenderer& rendererOf(Engine& engine, std::string_view name) {
    GameObject* object = engine.find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->getComponent<MeshRenderer>();
}

TEST(MeshRenderer, SceneFileSetsMeshMaterialsAndFlags) {
    test::RenderTestEngine engine;
    engine.loadSceneNow("props");
    const MeshRenderer& ground = rendererOf(engine, "Ground");
    auto plane = std::static_pointer_cast<MeshAsset>(engine.assets().load("mesh", "models/primitives/plane"));
    EXPECT_EQ(ground.meshAsset(), plane);
    // The renderer has to draw the asset's own mesh object, not a copy of it.
    EXPECT_EQ(ground.mesh(), plane->mesh());
    ASSERT_EQ(ground.materialCount(), 1u);
    EXPECT_EQ(ground.sharedMaterial(), assetMaterial(engine, "materials/Ground"));
    EXPECT_TRUE(ground.isStatic());
    EXPECT_FALSE(ground.castShadows());
    EXPECT_TRUE(ground.receiveShadows());
    const MeshRenderer& carB = rendererOf(engine, "CarB");
    EXPECT_FALSE(carB.enabled());
    EXPECT_FALSE(carB.receiveShadows());
}

TEST(MeshRenderer, OwnMaterialLeavesTheSharedAssetAlone) {
    test::RenderTestEngine engine;
    engine.loadSceneNow("props");
    MeshRenderer& carA = rendererOf(engine, "CarA");
    MeshRenderer& carB = rendererOf(engine, "CarB");
    const std::shared_ptr<Material> shared = assetMaterial(engine, "materials/Paint");
    // Copied by value, so it still holds the old colour if a later write reaches the shared
    // material.
    const glm::vec4 original = shared->color;
    ASSERT_EQ(carA.sharedMaterial(), shared);

    const std::uint64_t before = carA.revision();
    // The first call to material() clones the shared material and puts the clone in the renderer's
    // slot. Later calls return that same clone, so writing to it affects this renderer alone.
    const std::shared_ptr<Material> own = carA.material();
    own->color = {0.1f, 0.8f, 0.2f, 1.0f};
    EXPECT_NE(own, shared);
    EXPECT_EQ(carA.material(), own) << "the copy is made once";
    EXPECT_EQ(carA.sharedMaterial(), own) << "the renderer now draws its own copy";
    EXPECT_GT(carA.revision(), before) << "the render scene must pick up the new material";
    EXPECT_EQ(shared->color, original);
    // CarB uses the same asset and must not notice that CarA now has a copy.
    EXPECT_EQ(carB.sharedMaterial(), shared);

    // Scripts write through the reflected property into an own copy as well.
    const FieldInfo* colour = MeshRenderer::staticType().findField("materialColor");
    ASSERT_NE(colour, nullptr);
    // Three numbers are given for a four-part colour, so alpha is filled in as 1. Reading the
    // property back below returns all four.
    colour->set(carB, Value(ValueArray{0.0, 0.0, 1.0}), nullptr);
    EXPECT_TRUE(carB.hasOwnMaterial());
    EXPECT_EQ(carB.material()->color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(shared->color, original);
    EXPECT_EQ(colour->get(carB), Value(ValueArray{0.0, 0.0, 1.0, 1.0}));

    // Passing back the very same asset list still counts as setting it: the slots are filled from
    // the assets again, even though nothing in the list changed.
    carA.setMaterialAssets(carA.materialAssets());
    EXPECT_FALSE(carA.hasOwnMaterial()) << "setting the materials again drops the own copy";
    EXPECT_EQ(carA.sharedMaterial(), shared);
}

TEST(MeshRenderer, MalformedMaterialIsReportedWithSceneAndMaterialPlace) {
    test::RenderTestEngine engine;
    // Has to exist before the scene is loaded, since the messages are written during loading.
    test::LogCapture log;
    engine.loadSceneNow("bad_material");
    // The message names the scene file and the path inside its JSON to the field that asked for
    // the material. The next check looks for the place inside the material file itself.
    EXPECT_TRUE(log.mentions("bad_material.json at /objects/0/components/0/fields/materials")) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(log.mentions("WrongType.json at /_Metallic")) << ::testing::PrintToString(log.lines);
    const MeshRenderer& broken = rendererOf(engine, "Broken");
    // The failed material keeps its slot, so the count stays 1 and code that reads
    // sharedMaterial() must be ready for null.
    ASSERT_EQ(broken.materialCount(), 1u);
    EXPECT_EQ(broken.sharedMaterial(), nullptr) << "the slot is left empty";
}

}  // namespace
}  // namespace engine::render
