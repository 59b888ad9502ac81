#pragma once
// A mesh in the making for the tracks: faces and shapes go into the
// sub-mesh of their slot (the scene's renderer lists one material per slot),
// every vertex with a colour that tints its material.

#include <cstddef>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.hpp"

namespace content::tracks {

class TrackMesh {
public:
    explicit TrackMesh(std::size_t slots = 1);

    /// The quad a-b-c-d, its front seen with a-b running right and a-d up;
    /// uvs per corner in the same order.
    void quad(std::size_t slot, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 colour = glm::vec4(1.0f));
    /// A mesh-builder shape's sub-mesh 0, moved by `at`.
    void part(std::size_t slot, const engine::render::Mesh& shape, const glm::mat4& at, glm::vec4 colour = glm::vec4(1.0f));

    engine::render::Mesh finish() { return std::move(m_mesh); }

private:
    engine::render::Mesh m_mesh;
};

/// A world matrix from a position, a yaw (degrees, 0 facing +Z) and a scale.
glm::mat4 placed(glm::vec3 position, float yawDegrees, glm::vec3 scale = glm::vec3(1.0f));

}  // namespace content::tracks
