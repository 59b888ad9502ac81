// Baking parts of a model into one sub-mesh whose vertices carry the looks.
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/colour.hpp"
#include "engine/render/mesh_bake.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/texture.hpp"

namespace engine::render {
namespace {

// Checks the baking of model parts in three steps: which materials bakeable() accepts, what
// bakeParts() writes into the vertices, and whether a baked mesh can still be merged with an
// ordinary one. The two-box mesh gives each sub-mesh its own 24 vertices, so index 0 belongs to
// the first look and index 24 to the second. Parts pair a mesh and a transform with one material
// per sub-mesh, in sub-mesh order.
std::shared_ptr<Material> plain(glm::vec4 colour, float metallic = 0.0f, float smoothness = 0.3f) {
    auto m = std::make_shared<Material>();
    m->color = colour;
    m->metallic = metallic;
    m->smoothness = smoothness;
    return m;
}

/// Two boxes of 24 vertices each, one per sub-mesh.
Mesh twoBoxes() {
    Mesh mesh;
    // The last argument picks the sub-mesh. The second box is centred at x = 3 and so spans 2.5 to
    // 3.5, which later tells its vertices from the first box's.
    merge(mesh, makeBox(glm::vec3(1.0f)), glm::mat4(1.0f), 0);
    merge(mesh, makeBox(glm::vec3(1.0f)), glm::translate(glm::mat4(1.0f), {3.0f, 0.0f, 0.0f}), 1);
    return mesh;
}

TEST(MeshBake, OnlyOpaqueUntexturedMaterialsInWhiteGlossAndTintBake) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Material&);
        bool bakes;
    };
    const Case cases[] = {
        {"plain paint", [](Material&) {}, true},
        {"unlit glow", [](Material& m) { m.lit = false, m.emissionColor = {4.0f, 3.0f, 2.0f}; }, true},
        {"see-through", [](Material& m) { m.color.a = 0.5f; }, false},
        {"additive", [](Material& m) { m.blend = BlendMode::Additive; }, false},
        {"textured", [](Material& m) { m.mainTexture = std::make_shared<Texture>(); }, false},
        {"emission map", [](Material& m) { m.emissionMap = std::make_shared<Texture>(); }, false},
        {"gold gloss", [](Material& m) { m.glossColor = {1.0f, 0.8f, 0.3f}; }, false},
        {"tinted", [](Material& m) { m.tintColor = {0.5f, 0.5f, 0.5f, 1.0f}; }, false},
    };
    for (const Case& c : cases) {
        // A fresh material for each case keeps one case's change from reaching the next.
        Material material;
        c.change(material);
        EXPECT_EQ(bakeable(material), c.bakes) << c.name;
    }
}

TEST(MeshBake, VerticesCarryEachPartsLook_AndOnlyTheBakeableSubMeshesGoIn) {
    const Mesh parts = twoBoxes();
    auto paint = plain({0.6f, 0.1f, 0.05f, 1.0f}, 0.35f, 0.8f);
    auto glow = plain({0.9f, 0.06f, 0.05f, 1.0f});
    glow->lit = false;
    glow->emissionColor = {1.3f, 0.06f, 0.04f};
    auto beam = plain({1.0f, 1.0f, 1.0f, 0.4f});
    beam->blend = BlendMode::Additive;

    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f});
    // In the second part one sub-mesh has no material and the other an additive one, so neither is
    // baked and its shift by 2 m leaves no trace.
    const Mesh baked = bakeParts({{&parts, glm::mat4(1.0f), {paint, glow}}, {&parts, moved, {nullptr, beam}}});
    // GoogleTest evaluates the streamed message only when the assertion fails, so the optional is
    // dereferenced only when it holds an error.
    ASSERT_FALSE(baked.validationError().has_value()) << *baked.validationError();
    ASSERT_EQ(baked.subMeshes.size(), 1u);
    ASSERT_EQ(baked.vertexCount(), 48u) << "the two boxes of the first part; nothing of the second";
    EXPECT_EQ(baked.triangleCount(), 24u);

    // The painted box: its linear colour through the vertex colour's 2.2 power, its surface as set.
    const glm::vec3 paintLinear = srgbToLinear(glm::vec3(paint->color));
    const glm::vec3 drawn = glm::pow(glm::vec3(baked.colours[0]), glm::vec3(2.2f));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(drawn[c], paintLinear[c], 1e-4f);
    // A surface holds metallic in x and smoothness in y.
    EXPECT_EQ(baked.surfaces[0], glm::vec2(0.35f, 0.8f));
    EXPECT_EQ(baked.emissions[0], glm::vec3(0.0f));
    // The unlit box shows only light of its own: its colour and its emission.
    EXPECT_EQ(glm::vec3(baked.colours[24]), glm::vec3(0.0f));
    EXPECT_EQ(baked.surfaces[24], glm::vec2(0.0f));
    // Colour and emission are each made linear before they are added; adding the sRGB values first
    // would give a different light.
    const glm::vec3 light = srgbToLinear(glm::vec3(glow->color)) + srgbToLinear(glow->emissionColor);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(baked.emissions[24][c], light[c], 1e-5f);
    EXPECT_GT(baked.positions[24].x, 2.0f) << "the second box keeps its place";
}

TEST(MeshBake, MergingMeshesWithAndWithoutSurfacesKeepsEveryArrayInStep) {
    const Mesh parts = twoBoxes();
    // The null material drops the second box, so 24 vertices with surfaces meet 24 from a box that
    // was never baked.
    Mesh mixed = bakeParts({{&parts, glm::mat4(1.0f), {plain(glm::vec4(1.0f), 1.0f, 0.5f), nullptr}}});
    merge(mixed, makeBox(glm::vec3(1.0f)));
    ASSERT_FALSE(mixed.validationError().has_value()) << *mixed.validationError();
    EXPECT_EQ(mixed.surfaces.back(), glm::vec2(1.0f)) << "a plain vertex keeps the material's own surface";
    EXPECT_EQ(mixed.emissions.back(), glm::vec3(0.0f));
    // This leaves 47 surfaces for 48 vertices, which validation has to report.
    mixed.surfaces.pop_back();
    EXPECT_TRUE(mixed.validationError().has_value());
}

}  // namespace
}  // namespace engine::render
