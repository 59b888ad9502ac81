// The city's scene objects: what other parts of the game find by tag and
// name, the merge into a level's scene file, and that the committed City1
// scene is what the generator makes.
#include <fstream>

#include <gtest/gtest.h>

#include "content/city/city_catalogue.hpp"
#include "content/city/city_scene.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/content/city/city_engine_fixture.hpp"

namespace content::city {
namespace {

using Json = nlohmann::ordered_json;

// Counts the tagged objects by name prefix and compares with the plan, so a light or barrier that
// loses its tag shows up as a lower count. The material is checked in the scene's JSON text
// instead of on the loaded objects.
TEST(CityScene, MetallicObjectsAreStreetLightsAndBarriersInMetal) {
    test::CityEngine city;
    const std::vector<engine::GameObject*> metallic = city.engine().findAllWithTag("Metallic");
    std::size_t lights = 0, barriers = 0;
    for (const engine::GameObject* object : metallic) {
        lights += object->name.starts_with("StreetLight (") ? 1 : 0;
        barriers += object->name.starts_with("Barrier (") ? 1 : 0;
    }
    EXPECT_EQ(lights, test::city1Plan().streetLights.size());
    EXPECT_EQ(barriers, test::city1Plan().barriers.size());
    EXPECT_GT(barriers, 0u);
    const Json objects = cityObjects(test::city1Plan(), "City1");
    const std::string text = objects.dump();
    // The searched text contains a bracket followed by a quote, which would end a plain raw
    // string, hence the x delimiter. The match also relies on compact output and on name being the
    // object's first key, an order that ordered_json preserves.
    EXPECT_NE(text.find(R"x({"name":"Barrier (0)")x"), std::string::npos);
    EXPECT_NE(text.find(R"("materials":[{"asset":"materials/city/Metal"}])"), std::string::npos);
}

TEST(CityScene, LightCameraAndMarkersAreWhereTheGameLooks) {
    test::CityEngine city;
    engine::Engine& engine = city.engine();
    ASSERT_NE(engine.findWithTag("Light"), nullptr);
    ASSERT_NE(engine.findWithTag("MainCamera"), nullptr);
    const engine::GameObject* items = engine.find("CityItems");
    ASSERT_NE(items, nullptr);
    // The fixture strips the components from CityItems, so its children here are just the ones the
    // generator wrote, one for each cash marker in the plan.
    EXPECT_EQ(items->children().size(), test::city1Plan().cashMarkers.size());
    EXPECT_NE(items->child("CashMarker (0)"), nullptr);
}

TEST(CityScene, StaticCollidersCarryTheCarAndStopItAtWalls) {
    test::CityEngine city;
    // Declared after the city, so it is destroyed before the engine it refers to. The rays are
    // cast only once a frame has run with the system added.
    engine::physics::PhysicsSystem physics(city.engine());
    city.engine().addSystem(physics);
    city.engine().frame(0.02f);
    const CityPlan& plan = test::city1Plan();
    const engine::physics::PhysicsWorld& world = physics.world();
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    const auto spawnHit = world.raycast(plan.spawnPosition + glm::vec3(0.0f, 2.0f, 0.0f), down, 10.0f);
    ASSERT_TRUE(spawnHit);
    EXPECT_NEAR(spawnHit->point.y, 0.0f, 0.01f) << "the lot is at road level";
    const CityBlock& block = plan.blocks.front();
    // One metre in from the block's corner on both axes, which lands on the raised pavement and
    // not on the road beside it.
    const glm::vec2 kerbside = block.area.min + glm::vec2(1.0f);
    const auto pavementHit = world.raycast({kerbside.x, 2.0f, kerbside.y}, down, 10.0f);
    ASSERT_TRUE(pavementHit);
    EXPECT_NEAR(pavementHit->point.y, plan.streets.kerbHeight, 0.01f);
    // Driving at a building from the street in front of it.
    const Building& building = block.buildings.front();
    // Starts 3 m outside the block's edge, level with the middle of the building, and looks along
    // +Z at a height of 1 m, above the kerb.
    const glm::vec2 front(building.footprint().centre().x, block.area.min.y - 3.0f);
    const auto wallHit = world.raycast({front.x, 1.0f, front.y}, {0.0f, 0.0f, 1.0f}, 200.0f);
    ASSERT_TRUE(wallHit);
    // The hit may be anything up to the building's far side, so an object in front of the wall
    // also passes. A ray that went through the building would hit beyond this limit or not at all.
    EXPECT_LE(wallHit->point.z, building.footprint().max.y + 0.01f);
    city.engine().removeSystem(physics);
}

TEST(CityScene, MergeReplacesTheCityAndKeepsTheLevelsObjects) {
    // The scene mixes two objects owned by the level with an old City root. The first two must
    // survive, the City must be replaced along with its Stale child, and the spawn point must move
    // from z = 5 to the plan's position.
    Json scene = Json::parse(R"({"objects": [
        {"name": "Level", "components": [{"type": "TimeScaleOne"}]},
        {"name": "SpawnPoint", "position": [5, 0.6, 5], "components": [{"type": "Spawn", "fields": {"Cars": []}}]},
        {"name": "City", "children": [{"name": "Stale"}]}]})");
    const CityPlan plan = generateCityPlan(3);
    mergeCityIntoScene(scene, plan, "City1");
    mergeCityIntoScene(scene, plan, "City1");  // a second run changes nothing
    const Json& objects = scene["objects"];
    // Two level objects plus one of each city root. If the second merge appended instead of
    // replacing, the count would be higher.
    ASSERT_EQ(objects.size(), 2 + cityRootNames().size());
    EXPECT_EQ(objects[0]["name"], "Level");
    EXPECT_EQ(objects[1]["components"][0]["type"], "Spawn");
    EXPECT_FLOAT_EQ(objects[1]["position"][2].get<float>(), plan.spawnPosition.z);
    EXPECT_EQ(Json::parse(formatSceneFile(scene)), scene) << "formatting keeps the content";
    EXPECT_EQ(formatSceneFile(scene).find("Stale"), std::string::npos);

    // Without an objects list there is nothing to merge into, and the call must throw instead of
    // creating one.
    Json broken = Json::parse(R"({"things": []})");
    EXPECT_THROW(mergeCityIntoScene(broken, plan, "City1"), std::invalid_argument);
}

TEST(CityScene, CommittedCity1SceneIsTheGeneratorsOutput) {
    std::ifstream in(std::string(COUNTERSTEER_CONTENT_DIR) + "/scenes/City1.json");
    ASSERT_TRUE(in);
    const Json file = Json::parse(in);
    // The expectation starts as a copy of the committed file, so objects the level owns are equal
    // by construction and only the parts the merge writes can differ. Editing those parts by hand
    // makes this fail, while editing the level's own objects does not.
    Json expected = file;
    mergeCityIntoScene(expected, test::city1Plan(), "City1");
    // Compared as a whole, reported briefly: the file is large.
    EXPECT_TRUE(file == expected) << "City1.json is stale: run countersteer_make_city content/scenes/City1.json";
}

// The online level is a city of its own: its own seed and a larger layout.
TEST(CityScene, CommittedTokyoSceneIsTheGeneratorsOutput) {
    std::ifstream in(std::string(COUNTERSTEER_CONTENT_DIR) + "/scenes/Tokyo.json");
    ASSERT_TRUE(in);
    const Json file = Json::parse(in);
    const CityEntry* tokyo = findCity("Tokyo");
    ASSERT_NE(tokyo, nullptr);
    // The entry's layout has to be passed along with its seed, because the seed alone would give a
    // city of the default layout. The block count below confirms that the larger layout took
    // effect.
    const CityPlan plan = generateCityPlan(tokyo->seed, tokyo->layout);
    EXPECT_GT(plan.blocks.size(), test::city1Plan().blocks.size());
    Json expected = file;
    mergeCityIntoScene(expected, plan, "Tokyo");
    EXPECT_TRUE(file == expected) << "Tokyo.json is stale: run countersteer_make_city content/scenes/Tokyo.json";
}

}  // namespace
}  // namespace content::city
