/*
 * Draws the interface as instances of one four-vertex strip. For each list, draw() finds or
 * creates the texture of each quad, packs the quads into instances, uploads them once and then
 * hands runs that can share a texture to flush(). List order is kept throughout, because later
 * quads blend over earlier ones. Textures are cached between frames: atlases by address and
 * revision, sprites by path. Construction, drawing and destruction all need the GL context
 * current. Drawing leaves the viewport changed and depth testing, culling and blending off.
 */
#include "engine/render/gl/ui_pass.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/image.hpp"
#include "engine/render/render_error.hpp"
#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/ui_draw_list.hpp"

namespace engine::render::gl {
namespace {

GLuint makeTexture(GLint internalFormat, GLenum format, int width, int height, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // GL assumes rows padded to 4 bytes by default; a one-byte atlas 5 pixels wide would be read
    // as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps, and with only level 0 the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

/// One vec4 attribute per field of an instance.
constexpr GLuint kAttributes = 8;
/// A clip rectangle no screen reaches, for quads that are not clipped.
constexpr float kUnclipped = 1e9f;

}  // namespace

UiPass::UiPass(ShaderDialect dialect, std::filesystem::path contentFolder)
    : m_program(uiShader(), dialect), m_screenSize(m_program.location("u_screenSize")),
      m_texture(m_program.location("u_texture")), m_contentFolder(std::move(contentFolder)) {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_vao);
    // Only the enables and divisors are fixed here; flush() sets the pointers, since their offsets
    // change with each run.
    for (GLuint i = 0; i < kAttributes; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    // One white texel stands in when a run has no texture or a sprite fails to load.
    const unsigned char white[4] = {255, 255, 255, 255};
    m_white = makeTexture(GL_RGBA8, GL_RGBA, 1, 1, white);
}

UiPass::~UiPass() {
    for (auto& [atlas, texture] : m_atlases) glDeleteTextures(1, &texture.id);
    for (auto& [path, id] : m_sprites) {
        // Failed sprites share m_white, which is deleted once below.
        if (id != m_white) glDeleteTextures(1, &id);
    }
    glDeleteTextures(1, &m_white);
    glDeleteBuffers(1, &m_buffer);
    glDeleteVertexArrays(1, &m_vao);
}

GLuint UiPass::atlasTexture(const ui::GlyphAtlas& atlas) {
    // A new entry starts with id 0 and the highest possible revision, so a first-seen atlas
    // normally fails the check below and is uploaded.
    AtlasTexture& texture = m_atlases[&atlas];
    if (texture.revision == atlas.revision()) return texture.id;
    if (texture.id) glDeleteTextures(1, &texture.id);
    // Rows top to bottom upload with v = 0 at the first row, as the draw
    // list's texture coordinates expect.
    texture.id = makeTexture(GL_R8, GL_RED, atlas.width(), atlas.height(), atlas.pixels().data());
    texture.revision = atlas.revision();
    texture.size = {atlas.width(), atlas.height()};
    return texture.id;
}

GLuint UiPass::spriteTexture(const std::string& path) {
    auto found = m_sprites.find(path);
    if (found != m_sprites.end()) return found->second;
    GLuint id = m_white;
    try {
        const Image image = loadImage(m_contentFolder / path);
        // Stored as the bytes are: the interface blends in display space.
        id = makeTexture(GL_RGBA8, GL_RGBA, image.width, image.height, image.pixels.data());
    } catch (const RenderError& error) {
        log::error("interface: sprite drawn blank: {}", error.what());
    }
    // Failures are stored too, so a broken file is tried and logged once rather than every frame.
    m_sprites[path] = id;
    return id;
}

void UiPass::flush(std::size_t first, std::size_t count, GLuint texture, FrameStats& stats) {
    if (count == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    constexpr GLsizei stride = sizeof(Instance);
    // Shifting the pointers stands in for a base instance, which GL 3.3 and ES 3.0 draws lack. An
    // instance is 128 bytes, so first = 3 and i = 2 start at 3 * 128 + 2 * 16 = 416. The pointers
    // refer to the buffer bound at this moment, so m_buffer and m_vao must be bound.
    for (GLuint i = 0; i < kAttributes; ++i) {
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(first * sizeof(Instance) + i * sizeof(glm::vec4)));
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++stats.drawCalls;
}

void UiPass::draw(const ui::UiDrawList& list, glm::ivec2 pixelSize, FrameStats& stats) {
    if (list.quads.empty() || pixelSize.x <= 0 || pixelSize.y <= 0) return;
    // Which texture each quad reads; 0 for flat colour (fits any run).
    std::vector<GLuint> textures(list.quads.size(), 0);
    m_instances.clear();
    for (std::size_t i = 0; i < list.quads.size(); ++i) {
        const ui::UiQuad& q = list.quads[i];
        float textureKind = 0.0f;
        // An index outside its list leaves texture kind 0, and the quad is drawn in flat colour.
        if (q.texture == ui::QuadTexture::GlyphAtlas && q.textureIndex < list.atlases.size()) {
            textures[i] = atlasTexture(*list.atlases[q.textureIndex]);
            textureKind = 1.0f;
        } else if (q.texture == ui::QuadTexture::Sprite && q.textureIndex < list.sprites.size()) {
            textures[i] = spriteTexture(list.sprites[q.textureIndex]);
            textureKind = 2.0f;
        }
        // Field order must match Instance and the attribute locations in kUiVertex.
        m_instances.push_back({{q.center.x, q.center.y, q.size.x, q.size.y},
                               {q.color.r, q.color.g, q.color.b, q.color.a},
                               {q.edgeColor.r, q.edgeColor.g, q.edgeColor.b, q.edgeColor.a},
                               {q.rotation, q.cornerRadius, q.ringThickness, q.edgeWidth},
                               {static_cast<float>(q.shape), static_cast<float>(q.fill), q.fillAmount, q.fillStart},
                               {q.uvTopLeft.x, q.uvTopLeft.y, q.uvBottomRight.x, q.uvBottomRight.y},
                               {q.fillClockwise ? 1.0f : 0.0f, textureKind, 0.0f, 0.0f},
                               q.clipped ? glm::vec4(q.clipRect.min.x, q.clipRect.min.y, q.clipRect.max().x,
                                                     q.clipRect.max().y)
                                         : glm::vec4(-kUnclipped, -kUnclipped, kUnclipped, kUnclipped)});
    }

    glViewport(0, 0, pixelSize.x, pixelSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha over the frame; the frame's own alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    m_program.use();
    // Quads are placed in the list's own screen size and stretched to the viewport; a size of zero
    // or less falls back to real pixels.
    setUniform(m_screenSize, glm::vec2(list.screenSize.x > 0.0f ? list.screenSize.x : static_cast<float>(pixelSize.x),
                                       list.screenSize.y > 0.0f ? list.screenSize.y : static_cast<float>(pixelSize.y)));
    setUniform(m_texture, 0);
    // Creating textures above binds them to whichever unit is active, so unit 0 is selected before
    // flush() binds the ones to draw.
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance)), m_instances.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(m_vao);

    std::size_t runStart = 0;
    GLuint runTexture = 0;
    // A run ends only when two different textures meet. For textures A, 0, B, B the first two
    // quads are drawn with A and the last two with B; the flat quad fits either run because kind 0
    // ignores the sample.
    for (std::size_t i = 0; i < textures.size(); ++i) {
        if (textures[i] != 0 && runTexture != 0 && textures[i] != runTexture) {
            flush(runStart, i - runStart, runTexture, stats);
            runStart = i;
            runTexture = 0;
        }
        if (textures[i] != 0) runTexture = textures[i];
    }
    // Draws the last run, which the loop never closes; if it holds only flat quads, the white
    // texel is bound.
    flush(runStart, textures.size() - runStart, runTexture ? runTexture : m_white, stats);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::render::gl
