/*
 * Keeps one render scene in step with an engine and draws it through a renderer that may be
 * absent. frame() runs the sync with the frame's game time; render() then draws the chosen
 * camera's view, running the sync again with no time passed if a scene was unloaded or the camera
 * destroyed in between. Quality setters all end in applyQuality, which stores the settings and
 * hands them to the renderer and the vsync handler. A table shared by all engines maps each engine
 * to its system, filled by the constructor and emptied by the destructor.
 */
#include "engine/render/components/render_system.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/render_error.hpp"
#include "engine/render/renderer.hpp"

namespace engine::render {
namespace {

// Which engine has which system. The engine keeps its systems to itself, so
// game code (a settings menu) finds this one here. Engines run on one thread.
std::vector<std::pair<const Engine*, RenderSystem*>>& systems() {
    // Made at the first call, so it exists whenever a system is registered or looked up.
    static std::vector<std::pair<const Engine*, RenderSystem*>> table;
    return table;
}

// Drawn with the empty scene m_nothing when there is no main camera, so that the interface still
// gets a frame behind it.
Camera blackCamera() {
    Camera camera;
    camera.background = CameraBackground::SolidColour;
    camera.backgroundColour = glm::vec3(0.0f);
    return camera;
}

}  // namespace

RenderSystem* renderSystemOf(const Engine& engine) {
    for (const auto& [owner, system] : systems()) {
        if (owner == &engine) return system;
    }
    return nullptr;
}

RenderSystem::RenderSystem(Engine& engine, Renderer* renderer)
    : m_engine(engine), m_renderer(renderer), m_quality(renderer ? renderer->quality() : qualityLevel(2)) {
    // Checked before the entry is added: a constructor that throws runs no destructor, so an entry
    // added first would stay behind, pointing at a dead system.
    if (renderSystemOf(engine)) throw std::logic_error("this engine already has a RenderSystem");
    systems().emplace_back(&engine, this);
}

RenderSystem::~RenderSystem() {
    // Matched by the system's own address, without touching m_engine, since the engine may already
    // be gone.
    std::erase_if(systems(), [this](const auto& entry) { return entry.second == this; });
}

void RenderSystem::setRenderer(Renderer* renderer) {
    m_renderer = renderer;
    if (m_renderer) m_renderer->setQuality(m_quality);
}

void RenderSystem::frame(Engine& engine) {
    m_sync.run(engine, engine.time().deltaTime);
    m_needsSync = false;
}

void RenderSystem::sceneUnloading(Engine&) {
    // The new scene is mirrored by the next frame() or render(), whichever comes first. Both
    // warnings are armed again for it.
    m_needsSync = true;
    m_warnedNoCamera = false;
    m_sync.forgetWarnings();
}

bool RenderSystem::render(glm::ivec2 pixelSize, const ui::UiDrawList* interface, bool present) {
    if (!m_renderer) return false;
    // A scene loaded, or the camera destroyed, at the end of the frame: what
    // the player sees must already be the new state.
    if (m_needsSync || m_sync.mainCameraLost()) {
        // Zero, because frame() has already advanced the particles by this frame's time; passing
        // it again would count it twice.
        m_sync.run(m_engine, 0.0f);
        m_needsSync = false;
    }
    if (const CameraComponent* camera = m_sync.mainCamera()) {
        m_renderer->render(*m_sync.scene(), camera->camera(), pixelSize, interface, present);
    } else {
        // A scene with no instances stays quiet. The flag holds the warning to one per scene, as
        // sceneUnloading() clears it.
        if (!m_warnedNoCamera && m_sync.scene()->instanceCount() > 0) {
            m_warnedNoCamera = true;
            log::warning("render: scene \"{}\" has things to draw but no enabled Camera on an active object",
                         m_engine.activeScene().name());
        }
        m_renderer->render(m_nothing, blackCamera(), pixelSize, interface, present);
    }
    // Must follow the draw, since capture() returns the last frame drawn.
    writeRequestedCaptures();
    return true;
}

void RenderSystem::captureScreenshot(const std::filesystem::path& file) { m_requestedCaptures.push_back(file); }

void RenderSystem::writeRequestedCaptures() {
    if (m_requestedCaptures.empty()) return;
    // Captured once and shared by every file asked for.
    const Image frame = capture();
    for (const std::filesystem::path& file : m_requestedCaptures) {
        // Caught per file, so that one path that cannot be written does not stop those after it.
        // The failed one is dropped with the rest of the list, not tried again.
        try {
            savePng(frame, file);
        } catch (const RenderError& error) {
            log::error("screenshot not saved: {}", error.what());
        }
    }
    m_requestedCaptures.clear();
}

Image RenderSystem::capture() const { return m_renderer ? m_renderer->captureFrame() : Image{}; }

void RenderSystem::saveCapture(const std::filesystem::path& file) const { savePng(capture(), file); }

void RenderSystem::applyQuality(const QualitySettings& quality) {
    // Compared before m_quality is overwritten; afterwards the two would always be equal.
    const bool vsyncChanged = quality.vsync != m_quality.vsync;
    m_quality = quality;
    // A scale of 0.1 becomes 0.25 and 2 becomes 1. The renderer gets the clamped copy.
    m_quality.resolutionScale = std::clamp(m_quality.resolutionScale, 0.25f, 1.0f);
    if (m_renderer) m_renderer->setQuality(m_quality);
    if (vsyncChanged && m_vsyncHandler) m_vsyncHandler(m_quality.vsync);
}

void RenderSystem::setQuality(const QualitySettings& quality) { applyQuality(quality); }

void RenderSystem::setQualityLevel(int level) { applyQuality(qualityLevel(level)); }

void RenderSystem::setResolutionScale(float scale) {
    // NaN would pass through std::clamp unchanged, as its comparisons are all false. Infinity is
    // ignored too, not clamped to 1.
    if (!std::isfinite(scale)) return;
    changeQuality(&QualitySettings::resolutionScale, scale);
}

void RenderSystem::setShadows(bool on) {
    changeQuality(&QualitySettings::shadows, on);
}

void RenderSystem::setVsync(bool on) {
    changeQuality(&QualitySettings::vsync, on);
}

void RenderSystem::setVsyncHandler(std::function<void(bool)> handler) {
    m_vsyncHandler = std::move(handler);
    if (m_vsyncHandler) m_vsyncHandler(m_quality.vsync);
}

void RenderSystem::setScreenResolution(int width, int height, bool fullscreen) {
    // Stored before the handler is looked at, so a request made with no handler set reaches the
    // one set later.
    m_screenResolution = ScreenResolution{width, height, fullscreen};
    if (m_resolutionHandler) m_resolutionHandler(*m_screenResolution);
}

void RenderSystem::setScreenResolutionHandler(std::function<void(const ScreenResolution&)> handler) {
    m_resolutionHandler = std::move(handler);
    if (m_resolutionHandler && m_screenResolution) m_resolutionHandler(*m_screenResolution);
}

}  // namespace engine::render
