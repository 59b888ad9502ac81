/*
 * Builds a running engine around the generated City1 so that tests can look at real game objects.
 * The constructor writes a small content folder with one scene, starts the engine on it, registers
 * the assets and component types and then loads the scene. The destructor undoes this in reverse,
 * engine first and folder second. city1Plan supplies the same plan to the fixture and to the tests
 * that compare against it.
 */
#include "tests/content/city/city_engine_fixture.hpp"

#include <fstream>
#include <random>

#include "content/city/city_assets.hpp"
#include "content/city/city_catalogue.hpp"
#include "content/city/city_scene.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/components/render_types.hpp"
#include "content/rewards/advert_assets.hpp"
#include "game/rewards/register_types.hpp"
#include "game/road/register_types.hpp"

namespace content::city::test {

CityEngine::CityEngine() {
    // The random suffix keeps fixtures in test processes running at the same time out of each
    // other's folders.
    m_folder = std::filesystem::temp_directory_path() /
               ("countersteer_city_" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(m_folder / "scenes");
    std::ofstream(m_folder / "scenes" / "build.json") << R"({"scenes": ["CityOnly"]})";
    nlohmann::ordered_json scene{{"objects", cityObjects(city1Plan(), "City1")}};
    // The pickups' scatter behaviour is the game's (game/road), not the city's: tested there;
    // so are the moving props (game/props), whose templates live in the game's content.
    for (auto& root : scene["objects"]) {
        // Only the components go; the object and its children stay, so tests can still count the
        // markers below it.
        if (root["name"] == "CityItems") root.erase("components");
    }
    auto& roots = scene["objects"];
    for (auto it = roots.begin(); it != roots.end();) {
        // erase returns the iterator after the removed element, so the loop must not advance again
        // in that case.
        it = (*it)["name"] == "Traffic" || (*it)["name"] == "Sky" ? roots.erase(it) : std::next(it);
    }
    std::ofstream(m_folder / "scenes" / "CityOnly.json") << scene.dump();
    m_engine = std::make_unique<engine::Engine>(engine::EngineOptions{m_folder, 1});
    // Assets and types are registered before loadSceneNow, since the scene's objects refer to them
    // by name.
    engine::render::registerRenderAssets(m_engine->assets());
    registerCityModels(m_engine->assets());
    engine::render::registerRenderTypes(m_engine->types());
    engine::physics::PhysicsSystem::registerTypes(m_engine->types());
    engine::audio::AudioSystem::registerTypes(m_engine->types());
    game::registerRoadTypes(m_engine->types());  // the main camera's follow camera and view switch
    game::registerRewardTypes(m_engine->types());  // the billboards' banner changers
    rewards::registerBannerAssets(m_engine->assets());
    m_engine->loadSceneNow("CityOnly");
}

CityEngine::~CityEngine() {
    // The engine goes before the folder it was started on. The error_code overload then keeps a
    // failed removal from throwing out of the destructor.
    m_engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

const CityPlan& city1Plan() {
    static const CityPlan plan = generateCityPlan(*citySeed("City1"));
    return plan;
}

}  // namespace content::city::test
