/*
 * Checks the generated number plate images and the generated traffic car meshes. The plate test
 * draws images straight from strings and compares the average colour of small boxes in them. The
 * car test registers the traffic models with an asset library first, then loads parts by path
 * through one helper.
 */
#include <gtest/gtest.h>

#include "content/props/plate_textures.hpp"
#include "content/props/traffic_models.hpp"
#include "engine/core/asset.hpp"
#include "engine/render/components/render_assets.hpp"

namespace content::props {
namespace {

// The cast is unchecked: it relies on the asset kind passed to load() matching MeshAsset. Errors
// pass straight through, which the EXPECT_THROW checks below need.
std::shared_ptr<const engine::render::Mesh> mesh(engine::AssetLibrary& assets, const std::string& path) {
    return std::static_pointer_cast<engine::render::MeshAsset>(assets.load(engine::render::MeshAsset::kAssetKind, path))->mesh();
}

TEST(PlateTextures, PrintTheNumberInInkOnPaper_AndSqueezeALongOne) {
    const engine::render::Image plate = plateImage("KXR407");
    ASSERT_EQ(plate.width, 256);
    ASSERT_EQ(plate.height, 64);
    // Boxes are given as left, top, right, bottom: 40..216 by 16..48 is the centred middle of a
    // 256 by 64 plate.
    const glm::vec4 paper = plate.meanColour(10, 10, 20, 20);
    const glm::vec4 figures = plate.meanColour(40, 16, 216, 48);
    EXPECT_GT(paper.r, 0.85f);
    EXPECT_LT(figures.r, paper.r - 0.15f) << "the number darkens the middle";
    // A very long number still fits inside the frame: its ends stay paper.
    const engine::render::Image longPlate = plateImage("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_GT(longPlate.meanColour(10, 12, 18, 52).r, 0.85f);
    EXPECT_GT(longPlate.meanColour(238, 12, 246, 52).r, 0.85f);
}

TEST(TrafficModels, BodyAndPlatesAreSeparateMeshesOfTheMergedCar_AndAnUnknownCarIsAnError) {
    engine::AssetLibrary assets(COUNTERSTEER_CONTENT_DIR);
    registerTrafficModels(assets);
    const auto body = mesh(assets, "models/traffic/Wren/Body");
    const auto plates = mesh(assets, "models/traffic/Wren/Plates");
    EXPECT_EQ(body->subMeshes.size(), 5u);
    EXPECT_EQ(plates->subMeshes.size(), 1u);
    // Paint, glass and lamps are on every car; a stock bumper may have no chrome.
    for (std::size_t drawn : {0u, 3u, 4u}) EXPECT_FALSE(body->subMeshes[drawn].indices.empty()) << drawn;
    EXPECT_FALSE(plates->subMeshes[0].indices.empty());
    EXPECT_THROW(mesh(assets, "models/traffic/Nothing/Body"), engine::AssetError);
    // A known car with an unknown part must fail too, and so must a path with no part at all.
    EXPECT_THROW(mesh(assets, "models/traffic/Wren/Wheels"), engine::AssetError);
    EXPECT_THROW(mesh(assets, "models/traffic/Wren"), engine::AssetError);
}

}  // namespace
}  // namespace content::props
