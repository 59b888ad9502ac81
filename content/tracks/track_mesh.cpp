#include "content/tracks/track_mesh.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/city/model_builder.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::tracks {

TrackMesh::TrackMesh(std::size_t slots) { m_mesh.subMeshes.resize(slots); }

void TrackMesh::quad(std::size_t slot, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 colour) {
    // A strip folded away to nothing on the inside of a tight bend has no face to draw.
    if (glm::length(glm::cross(corners[1] - corners[0], corners[3] - corners[0])) < 1e-8f) return;
    city::appendQuad(m_mesh, slot, corners, uvs, colour);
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
