/*
 * Checks the pictures the garage makes in code: the engine pictures by comparing their pixels with
 * slot 0, and the track map by writing a tiny level to a temporary directory, drawing it and
 * sampling a few pixels whose place follows from the level's measures.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "content/garage/garage_pictures.hpp"
#include "engine/render/components/render_assets.hpp"

namespace content::garage {
namespace {

TEST(GaragePictures, EachEngineSlotGetsAPictureOfItsOwn) {
    const engine::render::Image stock = enginePicture(0);
    // Without this, an empty picture in slot 0 would differ from any real one and the comparison
    // below would prove nothing.
    ASSERT_FALSE(stock.empty());
    for (int slot = 1; slot < kEngineSlots; ++slot) EXPECT_NE(enginePicture(slot).pixels, stock.pixels) << slot;
}

TEST(GaragePictures, TrackMap_DrawsTheLevelFromAboveAndMarksTheSpawn) {
    // A grey ground 100 m across, one light block east of the spawn point.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "countersteer-track-map";
    std::filesystem::create_directories(dir / "materials");
    // Each stream is a temporary, so its file is flushed and closed at the end of the statement,
    // before trackMap reads it.
    std::ofstream(dir / "materials" / "Grey.json") << R"({ "_Color": [0.4, 0.4, 0.4, 1] })";
    std::ofstream(dir / "materials" / "White.json") << R"({ "_Color": [1, 1, 1, 1] })";
    std::ofstream(dir / "Level.json") << R"({ "objects": [
        { "name": "Ground", "position": [0, -0.5, 0], "scale": [100, 1, 100], "components": [
            { "type": "MeshRenderer", "fields": { "mesh": {"asset": "models/primitives/cube"}, "materials": [{"asset": "materials/Grey"}] } } ] },
        { "name": "Block", "position": [30, 10, 0], "scale": [10, 20, 10], "components": [
            { "type": "MeshRenderer", "fields": { "mesh": {"asset": "models/primitives/cube"}, "materials": [{"asset": "materials/White"}] } } ] },
        { "name": "SpawnPoint", "components": [ { "type": "Spawn" } ] } ] })";
    engine::AssetLibrary assets(dir);
    engine::render::registerRenderAssets(assets);
    const engine::render::Image map = trackMap(assets, dir / "Level.json");
    ASSERT_EQ(map.width, map.height);
    const int centre = map.width / 2;
    const glm::u8vec4 spawn = map.at(centre, centre);
    EXPECT_GT(spawn.r, 200);
    EXPECT_LT(spawn.g, 100) << "the spawn point is marked in the accent red";
    // The map spans the 100 m ground, so 30 m east is 0.3 of its width from the centre: at 200
    // pixels, 100 + 60 = 160. The pixel a quarter of the width to the west is bare ground.
    const int blockX = centre + static_cast<int>(30.0f / 100.0f * static_cast<float>(map.width));
    EXPECT_GT(map.at(blockX, centre).r, map.at(centre - map.width / 4, centre).r) << "the block stands out of the ground";
}

}  // namespace
}  // namespace content::garage
