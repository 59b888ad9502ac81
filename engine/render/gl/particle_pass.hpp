#pragma once
// GL adapter: every particle system's billboards in two instanced draws, one
// alpha-blended (sorted far to near) and one additive.

#include <vector>

#include <epoxy/gl.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/frame_stats.hpp"
#include "engine/render/gl/programs.hpp"
#include "engine/render/render_scene.hpp"

namespace engine::render::gl {

class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    /// Expects the particle program in use with its frame uniforms set and
    /// the scene frame buffer bound; leaves blending on.
    void draw(const RenderScene& scene, const glm::vec3& cameraPosition, const glm::vec3& cameraForward,
              const ParticleProgram& program, FrameStats& stats);

private:
    struct Instance {
        glm::vec4 centreSize;  ///< xyz metres, w size
        glm::vec4 colour;      ///< linear, emissive applied; a opacity
        glm::vec4 stretch;     ///< xyz streak (m), w 1 = lit
    };
    void drawBatch(std::size_t first, std::size_t count, FrameStats& stats);

    GLuint m_vao = 0;
    GLuint m_buffer = 0;
    std::vector<std::pair<float, Instance>> m_sortable;
    std::vector<Instance> m_additive;
    std::vector<Instance> m_instances;
};

}  // namespace engine::render::gl
