#pragma once
// The game as a program: opens the data folder, the saved player state and
// the log, registers every behaviour type, boots the first scene and runs
// the frame loop, or a scenario script.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace content::rewards {
class HouseAdverts;
}

namespace engine {
class DesktopShare;
class Engine;
class PrefsStore;
class ScreenNote;
class SystemLauncher;
class SystemOpener;
namespace audio {
class AudioSystem;
}
namespace physics {
class PhysicsSystem;
}
namespace render {
class RenderSystem;
}
namespace ui {
class FontLibrary;
class UiSystem;
}
}  // namespace engine

namespace app {

class Presentation;

struct AppOptions {
    /// No window and no audio device: nothing is drawn or heard.
    bool headless = false;
    /// Draw into a window no display shows (screenshots from scripts); no audio device.
    bool offscreen = false;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    /// Generated sounds are kept here; empty means <dataDir>/cache.
    std::filesystem::path cacheDir;
    uint64_t seed = 1;
    std::optional<std::filesystem::path> script;
    /// Send the audio mix to this WAV file (OpenAL Soft's wave driver); scripted
    /// frames then run in real time.
    std::filesystem::path recordAudio;
    /// The window's client area (a phone-shaped 1560x720 shows the wide layout).
    int windowWidth = 1280;
    int windowHeight = 720;
    /// Headless runs without a script stop after this many frames (0: run until quit).
    int frames = 0;
};

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    /// Returns the process exit code.
    int run();

    // The assembled game, for benchmarks and tools that drive it themselves.
    engine::Engine& engine() { return *m_engine; }
    engine::render::RenderSystem& renderSystem() { return *m_render; }
    engine::ui::UiSystem& ui() { return *m_ui; }
    /// Null in headless runs.
    Presentation* presentation() { return m_presentation.get(); }

private:
    int runScript();
    int runHeadless();
    int runWindowed();
    /// The desktop's adverts, share step and data folder.
    void setUpPlatformServices(const std::filesystem::path& cacheDir);

    AppOptions m_options;
    std::unique_ptr<engine::PrefsStore> m_prefs;
    // Systems outlive the engine: its teardown still talks to them.
    std::unique_ptr<engine::physics::PhysicsSystem> m_physics;
    std::unique_ptr<engine::audio::AudioSystem> m_audio;
    std::unique_ptr<engine::ui::FontLibrary> m_fonts;
    std::unique_ptr<engine::ui::UiSystem> m_ui;
    std::unique_ptr<Presentation> m_presentation;
    std::unique_ptr<engine::render::RenderSystem> m_render;
    std::unique_ptr<content::rewards::HouseAdverts> m_adverts;
    std::unique_ptr<engine::ScreenNote> m_note;
    std::unique_ptr<engine::SystemLauncher> m_launcher;
    std::unique_ptr<engine::SystemOpener> m_opener;
    std::unique_ptr<engine::DesktopShare> m_share;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace app
