/*
 * Creates and frees the frame buffers a frame is drawn through: a floating-point scene target,
 * multi-sampled when asked for, an 8-bit output target, and a depth-only shadow map. ensure()
 * comes before use and rebuilds only when a size or the sample count changes; resolve() then
 * copies multi-sampled colour into the texture that later passes can sample. All of it, the
 * destructors included, needs the GL context to be current.
 */
#include "engine/render/gl/frame_targets.hpp"

#include <string>

#include <fmt/format.h>

#include "engine/render/render_error.hpp"

namespace engine::render::gl {
namespace {

// Checks whatever is bound to GL_FRAMEBUFFER, so it has to be called while the new frame buffer is
// still bound.
void checkComplete(const char* what, glm::ivec2 size, int samples) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw RenderError(fmt::format("the driver rejected the {} frame buffer ({}x{}, {} samples, status {:#x})",
                                      what, size.x, size.y, samples, status));
    }
}

GLuint makeTexture(GLenum internalFormat, GLenum format, GLenum type, glm::ivec2 size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), size.x, size.y, 0, format, type, nullptr);
    // There is only level 0, and the default minifying filter expects mipmaps, which would leave
    // the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

FrameTargets::~FrameTargets() { release(); }

void FrameTargets::ensure(glm::ivec2 sceneSize, glm::ivec2 outputSize, int samples) {
    // Returning here leaves the GL bindings alone, while a rebuild ends with the output frame
    // buffer bound, so callers must bind their own target afterwards.
    if (sceneSize == m_sceneSize && outputSize == m_outputSize && samples == m_samples) return;
    release();
    m_sceneSize = sceneSize;
    m_outputSize = outputSize;
    m_samples = samples;

    // With 4 samples the scene is drawn into these renderbuffers; with 0 or 1 they stay 0 and the
    // scene goes straight into the resolve frame buffer.
    if (samples > 1) {
        glGenRenderbuffers(1, &m_msaaColour);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msaaColour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA16F, sceneSize.x, sceneSize.y);
        glGenRenderbuffers(1, &m_msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, sceneSize.x, sceneSize.y);
        glGenFramebuffers(1, &m_msaaFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaaColour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_msaaDepth);
        checkComplete("multi-sampled scene", sceneSize, samples);
    }

    // The format matches the multi-sampled colour buffer, as a multi-sample resolve requires.
    m_resolveColour = makeTexture(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, sceneSize);
    glGenFramebuffers(1, &m_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_resolveColour, 0);
    // Depth is attached here only when the scene is drawn directly into this frame buffer;
    // otherwise the multi-sampled one has its own.
    if (samples <= 1) {
        glGenRenderbuffers(1, &m_resolveDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_resolveDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sceneSize.x, sceneSize.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_resolveDepth);
    }
    checkComplete("scene", sceneSize, 1);

    m_outputColour = makeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, outputSize);
    glGenFramebuffers(1, &m_outputFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_outputFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_outputColour, 0);
    checkComplete("output", outputSize, 1);
}

void FrameTargets::resolve() const {
    // Without multi-sampling the scene is already in the resolve texture.
    if (m_samples <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
    // Both rectangles are the same because a multi-sample blit may not scale. Only colour is
    // copied; the read and draw bindings are left on two different frame buffers.
    glBlitFramebuffer(0, 0, m_sceneSize.x, m_sceneSize.y, 0, 0, m_sceneSize.x, m_sceneSize.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

// GL ignores the name 0 in delete calls, so this also works before the first ensure(), twice in a
// row, or when the multi-sampled objects were never made.
void FrameTargets::release() {
    glDeleteFramebuffers(1, &m_msaaFramebuffer);
    glDeleteRenderbuffers(1, &m_msaaColour);
    glDeleteRenderbuffers(1, &m_msaaDepth);
    glDeleteFramebuffers(1, &m_resolveFramebuffer);
    glDeleteTextures(1, &m_resolveColour);
    glDeleteRenderbuffers(1, &m_resolveDepth);
    glDeleteFramebuffers(1, &m_outputFramebuffer);
    glDeleteTextures(1, &m_outputColour);
    m_msaaFramebuffer = m_msaaColour = m_msaaDepth = 0;
    m_resolveFramebuffer = m_resolveColour = m_resolveDepth = 0;
    m_outputFramebuffer = m_outputColour = 0;
    // Clearing the sizes makes the next ensure() with a real size rebuild instead of returning
    // early.
    m_sceneSize = m_outputSize = glm::ivec2(0);
    m_samples = 0;
}

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::ensure(int size) {
    if (size == m_size) return;
    release();
    m_size = size;
    glGenTextures(1, &m_depth);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering with comparison gives 2×2 percentage-closer filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of a comparison, not the depth: against a stored 0.45, a
    // reference of 0.40 passes and gives 1, while 0.50 gives 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
    // ES 3.0 has glDrawBuffers, not glDrawBuffer.
    const GLenum none = GL_NONE;
    // There is no colour attachment, and some desktop drivers call the frame buffer incomplete if
    // a colour buffer is still selected for drawing or reading.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    checkComplete("shadow map", {size, size}, 1);
}

void ShadowMap::release() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_depth);
    m_framebuffer = m_depth = 0;
    m_size = 0;
}

}  // namespace engine::render::gl
