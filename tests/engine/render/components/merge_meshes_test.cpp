// MergeMeshes: a model's parts baked into one renderer when it starts.
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/components/merge_meshes.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/mesh_builder.hpp"
#include "tests/engine/render/components/render_fixture.hpp"

namespace engine::render {
namespace {

// Each call makes a new material, so two models in the same colour hold different pointers. The
// sharing test depends on that: looks must be compared by value.
std::shared_ptr<Material> colour(glm::vec4 c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
}

class MergeMeshesTest : public ::testing::Test {
protected:
    // The cast is unchecked and relies on the asset kind passed to load matching MeshAsset.
    std::shared_ptr<MeshAsset> cube() {
        return std::static_pointer_cast<MeshAsset>(engine.assets().load(MeshAsset::kAssetKind, "models/primitives/cube"));
    }
    // The part is offset from its model, so the bake has to deal with a child transform that is
    // not the identity.
    MeshRenderer& part(GameObject& model, const char* name, std::vector<std::shared_ptr<Material>> materials) {
        GameObject& object = engine.activeScene().createObject(name, &model);
        object.transform().setLocalPosition({1.0f, 0.5f, 0.0f});
        auto* renderer = object.addComponent<MeshRenderer>();
        renderer->setMeshAsset(cube());
        renderer->setSharedMaterials(std::move(materials));
        return *renderer;
    }
    /// A body in one paint, standing at `at`, turned by `yaw` degrees.
    GameObject& model(glm::vec4 paint, glm::vec3 at, float yaw) {
        GameObject& root = engine.activeScene().createObject("Model");
        root.transform().setPosition(at);
        root.transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
        part(root, "Body", {colour(paint)});
        // Adding the component bakes nothing yet; that happens when it starts, in the next engine
        // frame, by which time the parts must be in place.
        root.addComponent<MergeMeshes>();
        return root;
    }
    // Looks among the direct children for the object that the bake creates; the result is null
    // when there is none.
    static const MeshRenderer* merged(const GameObject& root) {
        for (const auto& child : root.children()) {
            if (child->name == "Merged") return child->getComponent<MeshRenderer>();
        }
        return nullptr;
    }

    test::RenderTestEngine engine;
};

TEST_F(MergeMeshesTest, PartsVerticesCanCarryMoveIntoOneRenderer_TheRestDrawsAsBefore) {
    GameObject& root = engine.activeScene().createObject("Car");
    MeshRenderer& body = part(root, "Body", {colour({0.6f, 0.1f, 0.1f, 1.0f})});
    // Lamps: a glow that bakes and a beam that does not, casting no shadow.
    auto glow = colour({1.0f, 0.9f, 0.8f, 1.0f});
    glow->lit = false;
    auto beam = colour({1.0f, 1.0f, 1.0f, 0.5f});
    beam->blend = BlendMode::Additive;
    Mesh lampMesh;
    // The last argument picks the sub-mesh, so the small box is drawn with material slot 0, the
    // glow, and the large one with slot 1, the beam.
    merge(lampMesh, makeBox(glm::vec3(0.2f)), glm::mat4(1.0f), 0);
    merge(lampMesh, makeBox(glm::vec3(0.5f)), glm::mat4(1.0f), 1);
    GameObject& lampObject = engine.activeScene().createObject("Lamps", &root);
    auto* lamps = lampObject.addComponent<MeshRenderer>();
    lamps->setMesh(std::make_shared<const Mesh>(std::move(lampMesh)));
    lamps->setSharedMaterials({glow, beam});
    lamps->setCastShadows(false);
    // A textured plate that casts a shadow stays whole.
    auto plate = colour(glm::vec4(1.0f));
    plate->mainTexture = std::make_shared<Texture>();
    // Slot 0 is a plain colour that could bake by itself. It must stay because slot 1 cannot
    // follow it and this renderer casts a shadow; the lamps, which cast none, may be split.
    MeshRenderer& plates = part(root, "Plates", {colour(glm::vec4(1.0f)), plate});
    root.addComponent<MergeMeshes>();
    engine.frame(0.02f);

    const MeshRenderer* baked = merged(root);
    ASSERT_NE(baked, nullptr);
    ASSERT_EQ(baked->mesh()->subMeshes.size(), 1u);
    // A box has 24 vertices, four for each of its six faces. Had the plate's plain slot been baked
    // as well, the count would be higher.
    EXPECT_EQ(baked->mesh()->vertexCount(), 2u * 24u) << "the body and the glow";
    EXPECT_TRUE(baked->castShadows()) << "the body cast one";
    // A part that has moved completely must stop drawing, or it would appear twice.
    EXPECT_FALSE(body.enabled());
    EXPECT_TRUE(lamps->enabled());
    // The baked slot is emptied rather than erased, so the beam keeps index 1 and still matches
    // its sub-mesh.
    EXPECT_EQ(lamps->sharedMaterial(0), nullptr);
    EXPECT_EQ(lamps->sharedMaterial(1), beam);
    EXPECT_TRUE(plates.enabled());
    EXPECT_EQ(plates.sharedMaterial(1), plate);
    EXPECT_NE(plates.sharedMaterial(0), nullptr) << "a renderer left whole keeps all its slots";
}

TEST_F(MergeMeshesTest, CopiesOfOneModelInOneLookShareTheirBakedMesh_WhereverTheyStand) {
    const glm::vec4 red{0.6f, 0.1f, 0.1f, 1.0f};
    GameObject& a = model(red, {0.0f, 0.0f, 0.0f}, 0.0f);
    // The uneven position and the 33 degree turn matter: a bake that kept any of the model's
    // placement in its vertices, even as rounding error, would give this copy a different mesh.
    GameObject& b = model(red, {123.4f, 0.0f, -56.7f}, 33.0f);
    GameObject& blue = model({0.1f, 0.1f, 0.6f, 1.0f}, {5.0f, 0.0f, 5.0f}, 0.0f);
    engine.frame(0.02f);
    ASSERT_NE(merged(a), nullptr);
    EXPECT_EQ(merged(a)->mesh(), merged(b)->mesh()) << "so that they draw in one call";
    // Same shape, other paint: the colour is carried by the vertices, so the blue model needs a
    // mesh of its own.
    EXPECT_NE(merged(a)->mesh(), merged(blue)->mesh());
}

}  // namespace
}  // namespace engine::render
