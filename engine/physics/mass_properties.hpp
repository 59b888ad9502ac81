#pragma once
// Centre of mass and inertia of a body from its collider shapes, the mass
// being spread evenly over their volume.

#include <span>

#include <glm/glm.hpp>

#include "engine/physics/collider_shape.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine::physics {

/// One solid shape of a body, at its pose in the body's axes.
struct ShapeInBody {
    const ColliderShape* shape = nullptr;
    Pose localPose;
};

/// m³. A mesh has no volume (it cannot be part of a body).
float shapeVolume(const ColliderShape& shape);

/// Inertia of the shape per kilogram of its mass about its own centre, in its
/// own axes (m²; the diagonal, the off-diagonal terms being zero).
glm::vec3 unitInertia(const ColliderShape& shape);

/// Volume-weighted centroid in body axes; the body's origin when the shapes
/// have no volume.
glm::vec3 volumeCentroid(std::span<const ShapeInBody> shapes);

/// Diagonal of the inertia tensor (kg·m²) about `centre`, in body axes, for
/// `mass` spread over the shapes' volume. Products of inertia are dropped:
/// the colliders of a body are expected to be roughly aligned with it.
/// Zero when the shapes have no volume (the body then does not rotate).
glm::vec3 inertiaAbout(std::span<const ShapeInBody> shapes, float mass, const glm::vec3& centre);

}  // namespace engine::physics
