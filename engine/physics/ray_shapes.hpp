#pragma once
// Exact ray tests against the primitive collider shapes, in the shape's own
// frame. (Bullet's iterative convex ray cast is slower and, on large boxes
// such as a ground slab, off by centimetres.)

#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/collider_shape.hpp"

namespace engine::physics {

struct ShapeRayHit {
    float distance = 0.0f;   ///< m along the ray.
    glm::vec3 normal{0.0f};  ///< Unit outward surface normal, shape frame.
};

/// First entry of the ray `origin + t·direction` (direction unit length,
/// 0 ≤ t ≤ maxDistance) into the shape's surface. A ray starting inside the
/// shape does not hit it. Meshes are not handled here (no value).
std::optional<ShapeRayHit> raycastShape(const ColliderShape& shape, const glm::vec3& origin,
                                        const glm::vec3& direction, float maxDistance);

}  // namespace engine::physics
