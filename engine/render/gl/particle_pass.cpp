/*
 * Gathers the particles of every system into one instance buffer each frame and draws them as
 * camera-side quads. Alpha-blended particles are sorted by depth and placed first, additive ones
 * follow, so each kind is a contiguous run that drawBatch can draw in one call. The corners come
 * from gl_VertexID in the shader, so the buffer holds only per-instance data. The three vectors
 * are members to reuse their memory between frames.
 */
#include "engine/render/gl/particle_pass.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/colour.hpp"

namespace engine::render::gl {

ParticlePass::ParticlePass() {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_vao);
    // Locations 0 to 2 match the inputs of kParticleVertex and the field order of Instance.
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &m_buffer);
    glDeleteVertexArrays(1, &m_vao);
}

void ParticlePass::draw(const RenderScene& scene, const glm::vec3& cameraPosition, const glm::vec3& cameraForward,
                        const ParticleProgram& program, FrameStats& stats) {
    m_sortable.clear();
    m_additive.clear();
    for (const auto& system : scene.particleSystems()) {
        const ParticleSettings& settings = system->settings();
        for (const Particle& particle : system->particles()) {
            const glm::vec4 colour = system->colourOf(particle);
            // Only rgb is decoded and scaled by emissive; opacity is linear already. A velocity of
            // 10 m/s with stretch 0.05 gives a 0.5 m streak.
            Instance instance{glm::vec4(particle.position, system->sizeOf(particle)),
                              glm::vec4(srgbToLinear(glm::vec3(colour)) * settings.emissive, colour.a),
                              glm::vec4(particle.velocity * settings.stretch, settings.lit ? 1.0f : 0.0f)};
            if (settings.blend == ParticleBlend::Additive) {
                m_additive.push_back(instance);
            } else {
                // Depth is measured along the view direction, not as distance from the eye.
                m_sortable.emplace_back(glm::dot(particle.position - cameraPosition, cameraForward), instance);
            }
        }
    }
    // Leaves the GL state and the statistics untouched when there is nothing to draw.
    if (m_sortable.empty() && m_additive.empty()) return;
    std::sort(m_sortable.begin(), m_sortable.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    m_instances.clear();
    for (const auto& [depth, instance] : m_sortable) m_instances.push_back(instance);
    const std::size_t alphaCount = m_instances.size();
    m_instances.insert(m_instances.end(), m_additive.begin(), m_additive.end());
    stats.particles = m_instances.size();

    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance)), m_instances.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(m_vao);
    glEnable(GL_BLEND);
    // Particles are still depth-tested but do not hide each other. Depth writes and culling stay
    // off afterwards, so a later pass or depth clear must set what it needs.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (alphaCount > 0) {
        // The shader has already multiplied colour by alpha, hence GL_ONE for the source.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        setUniform(program.additive, 0.0f);
        drawBatch(0, alphaCount, stats);
    }
    if (m_instances.size() > alphaCount) {
        glBlendFunc(GL_ONE, GL_ONE);
        setUniform(program.additive, 1.0f);
        drawBatch(alphaCount, m_instances.size() - alphaCount, stats);
    }
    glBindVertexArray(0);
}

// Expects the vertex array and m_buffer to be bound. The start is set through the attribute
// offsets: an instance takes 48 bytes, so first = 100 begins at byte 4800.
void ParticlePass::drawBatch(std::size_t first, std::size_t count, FrameStats& stats) {
    const std::size_t base = first * sizeof(Instance);
    constexpr GLsizei stride = sizeof(Instance);
    for (GLuint i = 0; i < 3; ++i) {
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++stats.drawCalls;
}

}  // namespace engine::render::gl
