/*
 * Runs the garage scene on an engine without a window and gives the tests short ways to drive and
 * read it. The constructor fills the saved state, hands it to the engine, registers types and
 * assets, adds physics and the interface, and only then loads the scene, which needs all of these.
 * Tests then advance time themselves through step(); a lookup that finds nothing throws, which
 * fails the test with a message instead of crashing it.
 */
#include "tests/game/garage/garage_fixture.hpp"

#include <filesystem>
#include <stdexcept>

#include "content/audio/sound_assets.hpp"
#include "content/cars/livery_textures.hpp"
#include "content/garage/garage_assets.hpp"
#include "content/models/car_model_assets.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/components/render_types.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/text.hpp"
#include "content/props/plate_textures.hpp"
#include "game/game_types.hpp"

namespace game::testing {

std::function<void(engine::PrefsStore&)> returningPlayer(int cash) {
    // With NewGame set, the garage skips its first-run values, so keys not written here stay
    // unset: Volume, for one, then reads 0. cash is captured by value because the function
    // outlives this call.
    return [cash](engine::PrefsStore& prefs) {
        prefs.setInt("NewGame", 1);
        prefs.setInt("Cash", cash);
    };
}

GarageFixture::GarageFixture(const std::function<void(engine::PrefsStore&)>& prepare)
    : m_store(engine::PrefsStore::inMemory()) {
    // The default argument is an empty function, and calling one throws.
    if (prepare) prepare(*m_store);
    engine::EngineOptions options;
    options.contentDir = COUNTERSTEER_CONTENT_DIR;
    m_engine = std::make_unique<engine::Engine>(options);
    m_engine->setPrefs(m_store.get());
    // A fixed day keeps whatever depends on the date the same on every run.
    m_engine->setToday(std::chrono::year_month_day{std::chrono::year{2027}, std::chrono::January, std::chrono::day{4}});
    engine::physics::PhysicsSystem::registerTypes(m_engine->types());
    engine::audio::AudioSystem::registerTypes(m_engine->types());
    engine::render::registerRenderTypes(m_engine->types());
    engine::render::registerRenderAssets(m_engine->assets());
    engine::ui::registerUiTypes(m_engine->types());
    content::cars::registerLiveryTextures(m_engine->assets());
    content::models::registerCarModels(m_engine->assets());
    content::garage::registerGarageAssets(m_engine->assets());
    content::audio::registerSoundAssets(m_engine->assets(),
                                        std::filesystem::temp_directory_path() / "countersteer-test-sounds");
    content::props::registerPlateTextures(m_engine->assets());
    registerGameTypes(m_engine->types());
    m_physics = std::make_unique<engine::physics::PhysicsSystem>(*m_engine);
    m_engine->addSystem(*m_physics);
    static engine::ui::FontLibrary fonts;  // loaded once for every test
    m_ui = std::make_unique<engine::ui::UiSystem>(*m_engine, fonts);
    m_ui->setScreenSize({1280.0f, 720.0f});
    m_engine->addSystem(*m_ui);
    revisit();
}

// The engine goes while both systems still exist. Left to the members' own order, the systems
// would be destroyed first, as they are declared after it. The store is declared before the engine
// and so outlives it, which matters because the engine holds a plain pointer to it.
GarageFixture::~GarageFixture() {
    m_engine->removeSystem(*m_physics);
    m_engine->removeSystem(*m_ui);
    m_engine.reset();
    m_physics.reset();
    m_ui.reset();
}

void GarageFixture::revisit() {
    m_engine->loadSceneNow("menu");
    // 15 frames are 0.3 s, a little more than the 0.2 s needed, so car() can be used straight
    // away.
    step(15);  // the car comes in after 0.1 s and the tint clears 0.1 s later
}

// Searches on each call because revisit() loads the scene again; a reference taken before that
// belongs to the earlier load and must be fetched anew.
MenuNew& GarageFixture::menu() {
    auto* menu = m_engine->findObjectOfType<MenuNew>();
    if (!menu) throw std::runtime_error("the garage has no MenuNew");
    return *menu;
}

Car& GarageFixture::car() {
    Car* car = menu().car.get();
    if (!car) throw std::runtime_error("no car stands on the spawn point");
    return *car;
}

void GarageFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) m_engine->frame(0.02f);
}

void GarageFixture::tap(engine::Key key) {
    m_engine->input().setKey(key, true);
    step(1);
    m_engine->input().setKey(key, false);
    step(1);
}

engine::GameObject& GarageFixture::object(const std::string& path) {
    engine::GameObject* found = nullptr;
    for (const auto& root : m_engine->activeScene().roots()) {
        if (root->name == "Garage") found = root->find(path);
    }
    if (!found) throw std::runtime_error("the garage has no object " + path);
    return *found;
}

std::string GarageFixture::text(const std::string& path) {
    auto* label = object(path).getComponent<engine::ui::Text>();
    if (!label) throw std::runtime_error(path + " has no text");
    return label->text;
}

// Names come in the fixed order Simple, Buy, Error, not in the order of playing; Simple and Error
// together give "Simple Error". A sound counts only while it is still playing, so ask soon after
// the action.
std::string GarageFixture::clicks() {
    std::string played;
    MenuNew& m = menu();
    for (auto [name, source] : {std::pair{"Simple", m.Click_Simple}, {"Buy", m.Click_Buy}, {"Error", m.Click_Error}}) {
        if (source && source->isPlaying()) played += played.empty() ? name : std::string(" ") + name;
        if (source) source->Stop();
    }
    return played;
}

}  // namespace game::testing
