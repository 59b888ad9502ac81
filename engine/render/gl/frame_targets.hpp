#pragma once
// GL adapter: the frame buffers a frame passes through. The scene is drawn
// in linear HDR (RGBA16F), multi-sampled when MSAA is on, at the resolution
// scale; it is resolved, tone-mapped into the native-size RGBA8 output and
// from there shown or captured. The shadow map is a depth texture.

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace engine::render::gl {

class FrameTargets {
public:
    FrameTargets() = default;
    ~FrameTargets();
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    /// (Re)builds the buffers when a size or the sample count changed.
    /// Throws RenderError when the driver rejects the combination.
    void ensure(glm::ivec2 sceneSize, glm::ivec2 outputSize, int samples);

    GLuint sceneFramebuffer() const { return m_samples > 1 ? m_msaaFramebuffer : m_resolveFramebuffer; }
    /// Copies the multi-sampled picture into the resolve texture (no-op without MSAA).
    void resolve() const;
    GLuint resolvedTexture() const { return m_resolveColour; }
    GLuint outputFramebuffer() const { return m_outputFramebuffer; }
    glm::ivec2 sceneSize() const { return m_sceneSize; }
    glm::ivec2 outputSize() const { return m_outputSize; }
    int samples() const { return m_samples; }

private:
    void release();

    glm::ivec2 m_sceneSize{0};
    glm::ivec2 m_outputSize{0};
    int m_samples = 0;
    GLuint m_msaaFramebuffer = 0;
    GLuint m_msaaColour = 0;
    GLuint m_msaaDepth = 0;
    GLuint m_resolveFramebuffer = 0;
    GLuint m_resolveColour = 0;
    GLuint m_resolveDepth = 0;
    GLuint m_outputFramebuffer = 0;
    GLuint m_outputColour = 0;
};

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void ensure(int size);
    GLuint framebuffer() const { return m_framebuffer; }
    GLuint texture() const { return m_depth; }
    int size() const { return m_size; }

private:
    void release();

    int m_size = 0;
    GLuint m_framebuffer = 0;
    GLuint m_depth = 0;
};

}  // namespace engine::render::gl
