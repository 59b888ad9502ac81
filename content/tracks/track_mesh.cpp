#include "content/tracks/track_mesh.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.hpp"

namespace content::tracks {

TrackMesh::TrackMesh(std::size_t slots) { m_mesh.subMeshes.resize(slots); }

void TrackMesh::quad(std::size_t slot, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 colour) {
    // (b − a) × (d − a) points behind the face in our frame.
    const glm::vec3 cross = glm::cross(corners[1] - corners[0], corners[3] - corners[0]);
    const float length = glm::length(cross);
    if (length < 1e-8f) return;  // folded away to nothing
    const glm::vec3 normal = -cross / length;
    const auto first = static_cast<std::uint32_t>(m_mesh.positions.size());
    for (int i = 0; i < 4; ++i) {
        m_mesh.positions.push_back(corners[i]);
        m_mesh.normals.push_back(normal);
        m_mesh.uvs.push_back(uvs[i]);
        m_mesh.colours.push_back(colour);
    }
    m_mesh.subMeshes[slot].indices.insert(m_mesh.subMeshes[slot].indices.end(),
                                          {first, first + 2, first + 1, first, first + 3, first + 2});
}

void TrackMesh::part(std::size_t slot, const engine::render::Mesh& shape, const glm::mat4& at, glm::vec4 colour) {
    engine::render::Mesh painted = shape;
    painted.subMeshes.resize(1);
    engine::render::paint(painted, colour);
    engine::render::merge(m_mesh, painted, at, slot);
}

glm::mat4 placed(glm::vec3 position, float yawDegrees, glm::vec3 scale) {
    // A positive yaw turns +Z towards +X, as the scene's Euler angles do.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, scale);
}

}  // namespace content::tracks
