#pragma once
// The render system: once per frame, after the game's updates, it mirrors
// the scene components into its RenderScene (see scene_sync.hpp) and
// advances their particles; when the application asks, it draws the main
// camera's view with the given renderer.
//
// The application makes one per engine, adds it with addSystem, and calls
// render() after each Engine::frame:
//
//   engine::render::RenderSystem render(engine, &renderer);  // renderer: null when headless
//   engine.addSystem(render);
//   ... engine.frame(dt); render.render(window.pixelSize(), &ui.drawList()); window.swapBuffers();
//
// Without a renderer (headless runs) the scene is kept up to date all the
// same, so that scripts see the same particles and cameras. The system may
// be destroyed before or after the engine (remove it from a running engine
// first); the render scene lives on until the last component drawn in it
// is gone. The renderer must outlive the system, or be taken away first
// with setRenderer(nullptr).
//
// Quality settings are the game's to change (a settings menu): the system
// holds them and gives them to the renderer; vsync goes to whoever set a
// vsync handler (the window).

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine_system.hpp"
#include "engine/render/components/scene_sync.hpp"
#include "engine/render/image.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/services/screen_capture.hpp"

namespace engine {
class Engine;
namespace ui {
class UiDrawList;
}
}  // namespace engine

namespace engine::render {

class CameraComponent;
class Renderer;

class RenderSystem final : public EngineSystem, public ScreenCapture {
public:
    /// Throws std::logic_error if the engine already has a RenderSystem. With
    /// a renderer, the quality settings start from the renderer's.
    explicit RenderSystem(Engine& engine, Renderer* renderer = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Null: draw nothing. A new renderer gets the system's quality settings.
    void setRenderer(Renderer* renderer);
    Renderer* renderer() const { return m_renderer; }

    void frame(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;

    /// Draws the main camera's view at `pixelSize` with the interface's quads
    /// over it, into the window's buffer when `present` is set. Without a
    /// camera the frame is black under the interface. Returns false (drawing
    /// nothing) without a renderer.
    bool render(glm::ivec2 pixelSize, const ui::UiDrawList* interface = nullptr, bool present = true);
    /// The last frame drawn (empty before the first, or without a renderer).
    Image capture() const;
    /// Writes the last frame as a PNG. Throws RenderError naming the file.
    void saveCapture(const std::filesystem::path& file) const;
    /// The next render() writes its frame to `file` too; a frame that cannot be
    /// written is logged with the file's name. Runs that draw nothing write nothing.
    void captureScreenshot(const std::filesystem::path& file) override;

    /// The camera the next render() draws from; null when the scene has none.
    CameraComponent* mainCamera() const { return m_sync.mainCamera(); }
    const RenderScene& scene() const { return *m_sync.scene(); }

    // --- quality ---
    const QualitySettings& quality() const { return m_quality; }
    void setQuality(const QualitySettings& quality);
    /// One of qualityLevels() (clamped), replacing every setting.
    void setQualityLevel(int level);
    /// 0.25..1 of the window's pixels for the 3D scene (the interface stays sharp).
    void setResolutionScale(float scale);
    void setShadows(bool on);
    void setVsync(bool on);
    /// Called with the vsync setting now and whenever it changes.
    void setVsyncHandler(std::function<void(bool)> handler);
    /// Asks for a window of width × height pixels, full screen or not; the
    /// request goes to whoever set a resolution handler (the window) and is
    /// kept for a handler set later.
    void setScreenResolution(int width, int height, bool fullscreen);
    struct ScreenResolution {
        int width = 0;  ///< pixels
        int height = 0;
        bool fullscreen = false;
    };
    /// The last request, if any.
    const std::optional<ScreenResolution>& screenResolution() const { return m_screenResolution; }
    void setScreenResolutionHandler(std::function<void(const ScreenResolution&)> handler);

private:
    void applyQuality(const QualitySettings& quality);
    void writeRequestedCaptures();
    /// applyQuality with one field of the current settings replaced.
    template <typename T>
    void changeQuality(T QualitySettings::*field, T value) {
        QualitySettings changed = m_quality;
        changed.*field = value;
        applyQuality(changed);
    }

    Engine& m_engine;
    Renderer* m_renderer;
    SceneSync m_sync;
    /// The scene changed since the last sync (start, scene load): render() syncs first.
    bool m_needsSync = true;
    bool m_warnedNoCamera = false;
    QualitySettings m_quality;
    std::function<void(bool)> m_vsyncHandler;
    std::optional<ScreenResolution> m_screenResolution;
    std::function<void(const ScreenResolution&)> m_resolutionHandler;
    RenderScene m_nothing;
    std::vector<std::filesystem::path> m_requestedCaptures;
};

/// The engine's RenderSystem; null when it has none.
RenderSystem* renderSystemOf(const Engine& engine);

}  // namespace engine::render
