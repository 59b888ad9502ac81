#pragma once
// View-volume tests for culling: six planes taken from a view-projection
// matrix (OpenGL clip space, depth -1..1).

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.hpp"

namespace engine::render {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    /// False only when the box lies wholly outside one plane (a box near a
    /// corner may pass while outside: culling stays conservative).
    bool intersects(const Bounds& worldBox) const;

private:
    std::array<glm::vec4, 6> m_planes;  ///< xyz inward normal, w offset: dot(n, p) + w >= 0 inside
};

/// The world-space box around a mesh-space box moved by `world`.
Bounds transformBounds(const Bounds& box, const glm::mat4& world);

}  // namespace engine::render
