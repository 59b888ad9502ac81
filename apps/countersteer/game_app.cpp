#include "apps/countersteer/game_app.hpp"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "apps/countersteer/data_folder.hpp"
#include "apps/countersteer/scenario_game_host.hpp"
#include "apps/countersteer/presentation.hpp"
#include "content/audio/sound_assets.hpp"
#include "content/cars/livery_textures.hpp"
#include "content/models/car_model_assets.hpp"
#include "content/city/city_assets.hpp"
#include "content/props/plate_textures.hpp"
#include "content/props/traffic_models.hpp"
#include "content/rewards/advert_assets.hpp"
#include "content/rewards/house_adverts.hpp"
#include "content/garage/garage_assets.hpp"
#include "content/tracks/track_assets.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/wave_capture.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/render/components/render_types.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/net/room_client.hpp"
#include "engine/scenario/scenario_runner.hpp"
#include "engine/services/desktop_share.hpp"
#include "engine/services/screen_note.hpp"
#include "engine/services/system_opener.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/store/store_errors.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/game_types.hpp"

namespace app {
namespace {

// This is the type the language lets a signal handler write; runHeadless() polls it between
// frames, so the frame in progress finishes before the loop ends.
volatile std::sig_atomic_t g_interrupted = 0;
void onInterrupt(int) { g_interrupted = 1; }

}  // namespace

GameApp::GameApp(AppOptions options) : m_options(std::move(options)) {
    ensureFolder(m_options.dataDir);
    engine::log::openFile(m_options.dataDir / "countersteer.log");
    // The window opens first, so that a machine without a display is told so
    // before anything else starts.
    if (!m_options.headless) {
        engine::platform::WindowSettings window;
        window.offscreen = m_options.offscreen;
        window.width = m_options.windowWidth;
        window.height = m_options.windowHeight;
        m_presentation = std::make_unique<Presentation>(window, m_options.contentDir);
    }
    m_prefs = engine::PrefsStore::open(m_options.dataDir / "prefs.db");

    engine::EngineOptions engineOptions;
    engineOptions.contentDir = m_options.contentDir;
    engineOptions.seed = m_options.seed;
    m_engine = std::make_unique<engine::Engine>(engineOptions);
    m_engine->setPrefs(m_prefs.get());
    m_engine->setDataDir(m_options.dataDir);
    // Sets reach the disk once per frame, on every scene load and at exit.
    m_engine->addFrameEndHook([store = m_prefs.get()] { store->commit(); });

    // Systems run in the order they are added: physics steps first.
    m_physics = std::make_unique<engine::physics::PhysicsSystem>(*m_engine);
    engine::physics::PhysicsSystem::registerTypes(m_engine->types());
    m_engine->addSystem(*m_physics);

    const std::filesystem::path cacheDir =
        m_options.cacheDir.empty() ? m_options.dataDir / "cache" : m_options.cacheDir;
    ensureFolder(cacheDir);
    bool audible = !m_options.headless && !m_options.offscreen && !m_options.script;
    if (!m_options.recordAudio.empty()) {
        engine::audio::routeOutputToWaveFile(m_options.dataDir / "record-audio.conf", m_options.recordAudio);
        audible = true;
    }
    // Clips are generated into the cache the first time they are loaded; the
    // music is made in the background, and not at all when nobody hears it.
    content::audio::registerSoundAssets(m_engine->assets(), cacheDir / "sounds",
                                        audible ? content::audio::MusicMaking::InBackground
                                                : content::audio::MusicMaking::Never);
    m_audio = std::make_unique<engine::audio::AudioSystem>(
        engine::audio::Device::create(audible ? engine::audio::Backend::OpenAL : engine::audio::Backend::Null));
    engine::audio::AudioSystem::registerTypes(m_engine->types());
    m_engine->addSystem(*m_audio);

    m_fonts = std::make_unique<engine::ui::FontLibrary>();
    m_ui = std::make_unique<engine::ui::UiSystem>(*m_engine, *m_fonts);
    engine::ui::registerUiTypes(m_engine->types());
    m_engine->addSystem(*m_ui);

    // Drawing: the interface builds its draw list first, then the scene is
    // brought up to date; a headless run keeps the scene without drawing it.
    m_render = std::make_unique<engine::render::RenderSystem>(
        *m_engine, m_presentation ? &m_presentation->renderer() : nullptr);
    if (m_presentation) {
        m_render->setVsyncHandler([presentation = m_presentation.get()](bool on) { presentation->window().setVsync(on); });
        m_render->setScreenResolutionHandler(
            [presentation = m_presentation.get()](const engine::render::RenderSystem::ScreenResolution& wanted) {
                presentation->window().setFullscreen(wanted.fullscreen);
                if (!wanted.fullscreen) presentation->window().setSize(wanted.width, wanted.height);
            });
    }
    engine::render::registerRenderTypes(m_engine->types());
    engine::render::registerRenderAssets(m_engine->assets());
    content::cars::registerLiveryTextures(m_engine->assets());
    content::models::registerCarModels(m_engine->assets());
    content::city::registerCityModels(m_engine->assets());
    content::rewards::registerBannerAssets(m_engine->assets());
    content::props::registerPlateTextures(m_engine->assets());
    content::props::registerTrafficModels(m_engine->assets());
    content::garage::registerGarageAssets(m_engine->assets());
    content::tracks::registerTrackModels(m_engine->assets());
    m_engine->addSystem(*m_render);

    setUpPlatformServices(cacheDir);
    game::registerGameTypes(m_engine->types());

    // Online rooms go through our room server; offline play never touches it.
    // --server holds for the whole run; without it each connection goes to
    // the saved "ServerAddress" of that moment (the settings screen edits it).
    std::optional<engine::net::RoomClientOptions> server;
    if (!m_options.server.empty()) {
        server = engine::net::parseServerAddress(m_options.server);
        if (!server) throw std::runtime_error("--server expects HOST[:PORT], got " + m_options.server);
    }
    auto client = std::make_unique<engine::net::RoomClient>(*m_engine, server.value_or(engine::net::RoomClientOptions{}));
    if (!server) client->followSavedAddress([prefs = m_prefs.get()] { return prefs->getString("ServerAddress"); });
    m_engine->addFrameEndHook([room = client.get()] { room->service(); });
    m_engine->setNetwork(std::move(client));
}

void GameApp::setUpPlatformServices(const std::filesystem::path& cacheDir) {
    engine::PlatformServices& platform = m_engine->platform();
    platform.dataFolder = m_options.dataDir;
    platform.screenCapture = m_render.get();

    m_adverts = std::make_unique<content::rewards::HouseAdverts>(*m_engine, content::rewards::houseAdvertsIn(cacheDir / "adverts"));
    m_engine->addSystem(*m_adverts);
    platform.adverts = m_adverts.get();

    m_note = std::make_unique<engine::ScreenNote>(*m_engine);
    m_engine->addSystem(*m_note);
    // Only the player's own window may open folders on their desktop; scripts and tests log instead.
    const bool playerAtTheScreen = m_presentation && !m_options.offscreen && !m_options.script;
    if (playerAtTheScreen) {
        m_launcher = std::make_unique<engine::XdgOpenLauncher>();
    } else {
        m_launcher = std::make_unique<engine::LoggingLauncher>();
    }
    m_opener = std::make_unique<engine::SystemOpener>(*m_launcher, m_options.dataDir);
    // Web addresses from scenes and settings go through the opener, which lets only http(s) through.
    m_engine->setUrlOpener([opener = m_opener.get()](const std::string& address) { opener->openLink(address); });
    m_share = std::make_unique<engine::DesktopShare>(
        *m_opener, [](const std::string& text) { engine::platform::setClipboardText(text); },
        [note = m_note.get()](const std::string& text) { note->show(text); });
    platform.share = m_share.get();
}

GameApp::~GameApp() {
    m_engine.reset();
    m_share.reset();
    m_opener.reset();
    m_launcher.reset();
    m_note.reset();
    m_adverts.reset();
    m_render.reset();
    m_presentation.reset();
    m_ui.reset();
    m_fonts.reset();
    m_audio.reset();
    m_physics.reset();
    if (m_prefs) m_prefs->commit();
    engine::log::closeFile();
}

// The scene check comes first because all three loops take buildScenes().front(), which needs a
// non-empty list. A script wins over the other modes; an off-screen run without a script falls
// through to runHeadless(), which steps the game but does not draw.
int GameApp::run() {
    if (m_engine->buildScenes().empty()) {
        std::cerr << "countersteer: the build has no scenes (" << m_options.contentDir.string()
                  << "/scenes/build.json)\n";
        return 2;
    }
    if (m_options.script) return runScript();
    if (m_presentation && !m_options.offscreen) return runWindowed();
    return runHeadless();
}

int GameApp::runScript() {
    std::vector<engine::scenario::Command> commands;
    try {
        commands = engine::scenario::readScript(*m_options.script);
    } catch (const engine::scenario::ScriptError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    // The script's JSON lines own standard output; the log speaks only of errors unless asked.
    engine::log::setConsoleLevel(engine::log::Level::Error);
    // A scripted run pumps no window events: the interface is laid out for the
    // window it draws into here, or a phone-shaped view would be stretched.
    if (m_presentation) {
        const glm::ivec2 pixels = m_presentation->window().pixelSize();
        m_ui->setScreenSize({static_cast<float>(pixels.x), static_cast<float>(pixels.y)});
    }
    ScenarioGameHost host(*m_ui, m_presentation.get(), *m_render);
    engine::scenario::ScenarioRunner runner(*m_engine, host, std::cout);
    runner.setBootScene(m_engine->buildScenes().front());
    runner.setRealTime(!m_options.recordAudio.empty());
    return runner.run(commands, m_options.script->string(), std::cerr);
}

int GameApp::runWindowed() {
    using Clock = std::chrono::steady_clock;
    m_engine->loadSceneNow(m_engine->buildScenes().front());
    // The clock starts after the scene has loaded, which keeps the loading time out of the first
    // frame's dt.
    Clock::time_point last = Clock::now();
    while (!m_engine->quitRequested()) {
        if (!m_presentation->pumpEvents(*m_engine, *m_ui)) break;
        if (m_presentation->minimised()) {
            // Nothing is seen: hold the game instead of running it blind.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Moving the reference time forward discards the hidden period; otherwise the first
            // frame after restoring would receive all of it as one dt.
            last = Clock::now();
            continue;
        }
        const Clock::time_point now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        m_engine->frame(dt);
        m_presentation->draw(*m_render, *m_ui);
        // Without vertical sync the target frame rate paces the loop.
        const int target = m_engine->time().targetFrameRate;
        // The deadline counts from the start of the frame, so work is included in the period: at a
        // target of 60, a frame that took 5 ms sleeps for about 11.7 ms. A deadline already past
        // returns at once.
        if (target > 0 && !m_presentation->vsync()) {
            std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(1.0 / target)));
        }
    }
    return m_engine->exitCode();
}

int GameApp::runHeadless() {
    // Handling these signals lets the process leave through the destructor, which commits the
    // preferences and closes the log.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    m_engine->loadSceneNow(m_engine->buildScenes().front());
    for (int frame = 0; !m_engine->quitRequested() && !g_interrupted; ++frame) {
        // With frames at 3, frames 0, 1 and 2 run and the loop stops when the counter reaches 3;
        // zero disables the limit.
        if (m_options.frames > 0 && frame >= m_options.frames) break;
        // Each frame advances by the same fixed step whatever the real time taken, and nothing
        // sleeps, so the loop runs as fast as the machine allows.
        m_engine->frame(engine::Time::kFixedDeltaTime);
    }
    return m_engine->exitCode();
}

}  // namespace app
