// The generated tracks: the committed scenes are the generator's output, the
// plans put the starts on the road, every part builds a mesh the renderer
// takes and the solid ones collision triangles, and the race strip's
// shipped drive keeps to the road all the way past the finish.

#include <cmath>
#include <fstream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/city/city_scene.hpp"
#include "content/tracks/track_assets.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_models.hpp"
#include "content/tracks/track_scene.hpp"
#include "engine/core/asset.hpp"
#include "engine/physics/collider_shape.hpp"

namespace content::tracks {
namespace {

using Json = nlohmann::ordered_json;

// Throws if the file is missing or malformed, which fails the calling test. Without the check on
// opening, the parse error would not name the file.
Json readJson(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + " cannot be opened");
    return Json::parse(in);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// the scene names in the catalogue have to keep to that.
std::string trackName(const ::testing::TestParamInfo<TrackEntry>& info) { return std::string(info.param.scene); }

class EachTrack : public ::testing::TestWithParam<TrackEntry> {
protected:
    // GoogleTest builds a new fixture for each test, so the plan is generated afresh each time and
    // no test sees another's changes.
    TrackPlan plan = generateTrackPlan(GetParam().kind);
};

// Compares whole documents, numbers exactly and, with ordered_json, keys in order. The generator
// must therefore give the same output on each run, and a change to it needs the scenes written
// again.
TEST_P(EachTrack, CommittedSceneIsTheGeneratorsOutput) {
    const std::string content = COUNTERSTEER_CONTENT_DIR;
    const std::string scene(GetParam().scene);
    std::optional<Json> drive;
    // Only race entries have a recorded drive; for the others the generator gets a null pointer.
    if (GetParam().race) drive = readJson(content + "/tracks/drives/" + scene + ".json");
    const Json file = readJson(content + "/scenes/" + scene + ".json");
    EXPECT_TRUE(file == trackScene(plan, drive ? &*drive : nullptr))
        << scene << ".json is stale: run countersteer_make_tracks content/scenes content/tracks/drives";
}

TEST_P(EachTrack, StartsStandOnTheRoadAboveTheGround) {
    ASSERT_FALSE(plan.starts.empty());
    for (const Placement& start : plan.starts) {
        // Plan positions are flattened to x and z, so at.y is depth along z here and in the tests
        // below, not height.
        const glm::vec2 at{start.position.x, start.position.z};
        // At least 1.5 inside the road's edge: on a road 10 wide, less than 3.5 from the centre
        // line.
        EXPECT_LT(nearestRoad(plan, at).distance, plan.roadWidth * 0.5f - 1.5f);
        // Works out as a start height of 0.42 to 1.02 above the ground (0.6 + 0.12, give or take
        // 0.3).
        EXPECT_NEAR(start.position.y - 0.6f, groundHeight(plan, at) + 0.12f, 0.3f);
    }
}

TEST_P(EachTrack, EveryPartBuildsAMeshTheRendererTakesAndSolidOnesCollide) {
    for (const std::string& part : trackParts(plan)) {
        const TrackModel model = buildTrackPart(plan, part);
        EXPECT_EQ(model.mesh.validationError(), std::nullopt) << part;
        // Submeshes and materials are paired by index, so their counts have to agree.
        EXPECT_EQ(model.mesh.subMeshes.size(), model.materials.size()) << part;
        for (const engine::render::SubMesh& sub : model.mesh.subMeshes) EXPECT_FALSE(sub.indices.empty()) << part;
        // Parts that are not solid have no collision to build and stop here.
        if (!model.solid) continue;
        CollisionSoup soup = buildTrackCollision(plan, part);
        // The constructor throws on triangles it cannot take, so building the shape is the whole
        // check.
        EXPECT_NO_THROW(engine::physics::TriangleMesh(std::move(soup.vertices), std::move(soup.indices), part)) << part;
    }
}

// Yaw 0 faces +z and yaw 90 faces +x.
glm::vec3 forwardOf(float yawDegrees) { return {std::sin(glm::radians(yawDegrees)), 0.0f, std::cos(glm::radians(yawDegrees))}; }

TEST_P(EachTrack, AdvertBoardsStandBesideTheRoadFacingIt_ClearOfTheStartsAndTheFinish) {
    EXPECT_GE(plan.billboards.size(), 2u);
    EXPECT_GE(plan.hoardings.size(), 3u);
    const float edge = plan.roadWidth * 0.5f;
    std::vector<Placement> boards = plan.billboards;
    boards.insert(boards.end(), plan.hoardings.begin(), plan.hoardings.end());
    for (const Placement& board : boards) {
        const glm::vec2 at{board.position.x, board.position.z};
        const NearestRoad road = nearestRoad(plan, at);
        // With the next check this sets a band beside the road: on a road 10 wide the edge is at
        // 5, so a board stands between 7.5 and 17 from the centre line.
        EXPECT_GT(road.distance, edge + 2.5f) << "off the road and behind its rails, at " << at.x << ", " << at.y;
        EXPECT_LT(road.distance, edge + 12.0f) << "close enough to read, at " << at.x << ", " << at.y;
        const glm::vec3 toRoad = plan.centre[road.index] - board.position;
        // A dot product above 0.5 means the board is turned less than 60 degrees away from the
        // nearest centre point. Height is dropped first, so a tall board is not judged as looking
        // down.
        EXPECT_GT(glm::dot(forwardOf(board.yaw), glm::normalize(glm::vec3(toRoad.x, 0.0f, toRoad.z))), 0.5f)
            << "the face looks at the road, at " << at.x << ", " << at.y;
        for (const Placement& start : plan.starts) EXPECT_GT(glm::distance(board.position, start.position), 15.0f);
        // A finishZ of 0 or less is taken as a track without a finish line.
        if (plan.finishZ > 0.0f) {
            EXPECT_GT(std::abs(board.position.z - plan.finishZ), 8.0f) << "the finish gantry stays clear";
        }
    }
}

TEST_P(EachTrack, HoardingsOffTheFinishStandOnTheOutsideOfTheirCorner) {
    for (const Placement& hoarding : plan.hoardings) {
        const glm::vec2 at{hoarding.position.x, hoarding.position.z};
        // Hoardings within 40 of the finish are placed for the line and not for a corner, so the
        // rule does not apply to them.
        if (plan.finishZ > 0.0f && std::abs(at.y - plan.finishZ) < 40.0f) continue;
        const std::size_t i = nearestRoad(plan, at).index;
        const std::size_t n = plan.centre.size();
        // Samples the road eight points either side, wrapping round the ends. Adding n before
        // subtracting keeps the unsigned index from going below zero: with n = 100, i = 3 gives 95
        // and 11.
        const std::size_t before = (i + n - 8) % n, after = (i + 8) % n;
        // Right crossed with up gives the direction of travel: +x and +y give +z.
        const glm::vec3 alongAfter = glm::cross(roadRight(plan, after), glm::vec3(0.0f, 1.0f, 0.0f));
        const float turn = glm::dot(alongAfter, roadRight(plan, before));  // > 0: the road bends right
        const float side = glm::dot(hoarding.position - plan.centre[i], roadRight(plan, i));  // > 0: right of the road
        // The outside of a right bend is the left, so turn and side must have opposite signs. A
        // product of exactly 0, as on a dead straight stretch, fails too.
        EXPECT_LT(turn * side, 0.0f) << "at " << at.x << ", " << at.y;
    }
}

TEST_P(EachTrack, EveryAdvertFaceCyclesTheBanners) {
    const Json scene = trackScene(plan, nullptr);
    std::size_t faces = 0;
    for (const Json& object : scene["objects"]) {
        if (object.value("name", "") != "Adverts") continue;
        for (const Json& board : object["children"]) {
            // The lookups go by position: the face is the board's first child, its renderer
            // component 0 and its banner changer component 1. Reordering them in the generator
            // breaks this test.
            const Json& face = board["children"][0];
            ASSERT_EQ(face["name"], "Face");
            const Json& changer = face["components"][1];
            ASSERT_EQ(changer["type"], "AdBannerChanger");
            EXPECT_GE(changer["fields"]["bannerMaterials"].size(), 4u);
            // The face starts with the first banner of its own cycle.
            EXPECT_EQ(face["components"][0]["fields"]["materials"][0], changer["fields"]["bannerMaterials"][0]);
            ++faces;
        }
    }
    // Also catches a scene with no Adverts object, for which the loop above would check nothing.
    EXPECT_EQ(faces, plan.billboards.size() + plan.hoardings.size());
}

// A track added to the catalogue gets all the EachTrack tests without further work here.
INSTANTIATE_TEST_SUITE_P(Tracks, EachTrack, ::testing::ValuesIn(trackCatalogue()), trackName);

TEST(TrackPlans, TheSnowCourseIsSnowyAndTheHarbourIsLitAtNight) {
    const Json snow = trackScene(generateTrackPlan(TrackKind::SnowCourse), nullptr);
    const Json harbour = trackScene(generateTrackPlan(TrackKind::NightHarbour), nullptr);
    // Gives the fields of the spawn point's first component, or a null value if there is none;
    // value() throws on null, so a missing spawn point fails the test.
    const auto spawnFields = [](const Json& scene) {
        for (const Json& object : scene["objects"]) {
            if (object.value("name", "") == "SpawnPoint") return object["components"][0]["fields"];
        }
        return Json();
    };
    EXPECT_GT(spawnFields(snow).value("Snow", 0.0), 0.0);
    EXPECT_TRUE(spawnFields(harbour).value("Night", false));
    // The quotes are part of the search: without them the name SpawnPoint would match and the
    // check could not fail.
    EXPECT_NE(harbour.dump().find("\"Point\""), std::string::npos) << "street lamps are point lights";
}

TEST(TrackPlans, TheRaceStripRunsAlongIncreasingDepthPastItsFinish) {
    const TrackPlan strip = generateTrackPlan(TrackKind::RaceStrip);
    for (std::size_t i = 1; i < strip.centre.size(); ++i) ASSERT_GT(strip.centre[i].z, strip.centre[i - 1].z) << i;
    // Fatal, because the lines below index both starts.
    ASSERT_EQ(strip.starts.size(), 2u);
    EXPECT_GT(glm::distance(strip.starts[0].position, strip.starts[1].position), 4.0f) << "side by side, apart";
    EXPECT_GT(strip.finishZ, strip.starts[0].position.z + 500.0f);
    EXPECT_GT(strip.centre.back().z, strip.finishZ + 200.0f) << "room to stop after the line";
}

TEST(TrackPlans, TheShippedOpponentDriveKeepsToTheRoadPastTheFinish) {
    const TrackPlan strip = generateTrackPlan(TrackKind::RaceStrip);
    const Json drive = readJson(std::string(COUNTERSTEER_CONTENT_DIR) + "/tracks/drives/RaceStrip.json");
    const Json& positions = drive["position_history"];
    ASSERT_GT(positions.size(), 100u);
    float furthest = 0.0f;
    for (const Json& p : positions) {
        // Each recorded position is an x, y, z array; height is not used.
        const glm::vec2 at{p[0].get<float>(), p[2].get<float>()};
        // Updated before the break, so the first position past the finish counts. The other way
        // round, furthest could never exceed finishZ and the last check would fail.
        furthest = std::max(furthest, at.y);
        if (at.y > strip.finishZ) break;
        ASSERT_LT(nearestRoad(strip, at).distance, strip.roadWidth * 0.5f) << "at z " << at.y;
    }
    EXPECT_GT(furthest, strip.finishZ);
}

TEST(TrackAssets, UnknownTracksAndPartsAreErrorsNamingThePath) {
    engine::AssetLibrary assets(COUNTERSTEER_CONTENT_DIR);
    registerTrackModels(assets);
    for (const char* path : {"models/tracks/Nowhere/Road", "models/tracks/RaceStrip/Spire", "collision/tracks/RaceStrip/Paint"}) {
        try {
            // The first letter tells the two path families apart and picks the asset kind to ask
            // for.
            assets.load(path[0] == 'm' ? "mesh" : "collision_mesh", path);
            // Reached only if load() returns. An exception of another type is not caught and fails
            // the test as well.
            ADD_FAILURE() << path << " loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace content::tracks
