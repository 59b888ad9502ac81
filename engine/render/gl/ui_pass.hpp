#pragma once
// GL adapter: the interface's quads (engine/ui/ui_draw_list.hpp) drawn over
// the finished frame. Each quad's shape, edge and fill are computed per pixel
// exactly as engine/ui/shape_coverage.cpp describes; consecutive quads that
// read the same texture share one instanced draw.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/frame_stats.hpp"
#include "engine/render/gl/gl_program.hpp"

namespace engine::ui {
class GlyphAtlas;
class UiDrawList;
}  // namespace engine::ui

namespace engine::render::gl {

class UiPass {
public:
    /// Sprite paths in draw lists are read relative to `contentFolder`.
    UiPass(ShaderDialect dialect, std::filesystem::path contentFolder);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    /// Draws into the bound frame buffer of `pixelSize`, blending over it.
    void draw(const ui::UiDrawList& list, glm::ivec2 pixelSize, FrameStats& stats);

private:
    struct Instance {
        glm::vec4 centreSize;   ///< px
        glm::vec4 colour;       ///< sRGB, straight alpha
        glm::vec4 edgeColour;   ///< sRGB, straight alpha
        glm::vec4 shapeParams;  ///< rotation (rad), corner radius, ring thickness, edge width (px)
        glm::vec4 fillParams;   ///< shape, fill kind, fill amount, fill start (rad)
        glm::vec4 uvRect;       ///< top-left uv, bottom-right uv
        glm::vec4 flags;        ///< clockwise, texture kind
        glm::vec4 clipRect;     ///< min x, min y, max x, max y (px); unbounded when the quad is not clipped
    };
    struct AtlasTexture {
        GLuint id = 0;
        std::uint64_t revision = ~0ull;
        glm::ivec2 size{0};
    };
    GLuint atlasTexture(const ui::GlyphAtlas& atlas);
    GLuint spriteTexture(const std::string& path);
    void flush(std::size_t first, std::size_t count, GLuint texture, FrameStats& stats);

    Program m_program;
    GLint m_screenSize;
    GLint m_texture;
    std::filesystem::path m_contentFolder;
    GLuint m_vao = 0;
    GLuint m_buffer = 0;
    GLuint m_white = 0;
    std::map<const ui::GlyphAtlas*, AtlasTexture> m_atlases;
    std::map<std::string, GLuint> m_sprites;
    std::vector<Instance> m_instances;
};

}  // namespace engine::render::gl
