/*
 * Turns a view-projection matrix into six inward-facing planes, tests world-space boxes against
 * them, and carries mesh-space boxes into world space for that test.
 */
#include "engine/render/frustum.hpp"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

Frustum::Frustum(const glm::mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
    // Clip space keeps -w <= x <= w, so x + w >= 0 gives row 3 + row 0 and w - x >= 0 gives row 3
    // - row 0; y and z follow alike.
    m_planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& plane : m_planes) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::intersects(const Bounds& box) const {
    for (const glm::vec4& plane : m_planes) {
        // The box corner furthest along the plane's normal.
        const glm::vec3 far(plane.x >= 0.0f ? box.max.x : box.min.x, plane.y >= 0.0f ? box.max.y : box.min.y,
                            plane.z >= 0.0f ? box.max.z : box.min.z);
        if (glm::dot(glm::vec3(plane), far) + plane.w < 0.0f) return false;
    }
    return true;
}

Bounds transformBounds(const Bounds& box, const glm::mat4& world) {
    const glm::vec3 centre = glm::vec3(world * glm::vec4(box.centre(), 1.0f));
    const glm::vec3 half = box.size() * 0.5f;
    const glm::mat3 axes(world);
    // Half sizes of 1 turned 45° about z give 0.707 + 0.707 = 1.414 in x.
    const glm::vec3 extent = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    return {centre - extent, centre + extent};
}

}  // namespace engine::render
