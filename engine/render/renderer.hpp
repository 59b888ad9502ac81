#pragma once
// Draws a RenderScene as a camera sees it. Needs a current OpenGL 3.3 core
// context (see engine/platform/window.hpp) on the calling thread for its
// whole life.
//
// A frame: shadow map from the sun → opaque static batches and instanced
// dynamic meshes → sky → transparent surfaces back to front → particles →
// MSAA resolve → tone mapping and screen overlay into the native-size output
// → the interface's quads → shown in the window's buffer and kept for
// captureFrame().

#include <filesystem>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/frame_stats.hpp"
#include "engine/render/image.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/render_scene.hpp"

namespace engine::ui {
class UiDrawList;
}

namespace engine::render {

class Renderer {
public:
    /// Builds shaders and buffers; throws RenderError naming what the driver
    /// refused. Interface sprites are read relative to `contentFolder`.
    explicit Renderer(const QualitySettings& quality = qualityLevel(2), std::filesystem::path contentFolder = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setQuality(const QualitySettings& quality);
    const QualitySettings& quality() const;
    /// Interface sprites made by code: the picture for a sprite path, or
    /// null to read the path as a file under the content folder.
    void setSpriteSource(std::function<const Image*(const std::string& path)> source);

    /// Draws one frame of `pixelSize` (the window's pixel size), with the
    /// interface's quads over it when `interface` is given. With `present`
    /// the frame is copied into the window's buffer, ready for
    /// swapBuffers(). A zero-sized frame (minimised window) draws nothing.
    void render(const RenderScene& scene, const Camera& camera, glm::ivec2 pixelSize,
                const ui::UiDrawList* interface = nullptr, bool present = true);

    const FrameStats& lastFrameStats() const;
    /// The last frame at its native resolution (empty before the first).
    Image captureFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::render
