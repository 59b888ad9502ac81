/*
 * Derives a body's centre of mass and inertia from its shapes, taken as solids of one density.
 * Volume decides each shape's share of the mass and its weight in the centroid; inertiaAbout then
 * rotates each shape's per-kilogram inertia into the body's axes and shifts it to the given
 * centre. Only the diagonal is kept, so products of inertia are lost when the body's axes are not
 * principal axes.
 */
#include "engine/physics/mass_properties.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_access.hpp>

namespace engine::physics {

namespace {

// Swaps the capsule's own (radial, axial) inertia onto the chosen axis.
glm::vec3 onAxis(float radial, float axial, Axis axis) {
    switch (axis) {
        case Axis::X: return {axial, radial, radial};
        case Axis::Y: return {radial, axial, radial};
        case Axis::Z: return {radial, radial, axial};
    }
    // Reached only by a value outside the enum, which is treated as Y.
    return {radial, axial, radial};
}

}  // namespace

float shapeVolume(const ColliderShape& shape) {
    const float pi = glm::pi<float>();
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        return 8.0f * box->halfExtents.x * box->halfExtents.y * box->halfExtents.z;
    }
    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        return 4.0f / 3.0f * pi * sphere->radius * sphere->radius * sphere->radius;
    }
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        const float r = capsule->radius;
        // The height includes both caps: height 2 with radius 0.5 leaves a cylinder of length 1.
        const float cylinder = capsule->height - 2.0f * r;
        return pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
    }
    return 0.0f;
}

glm::vec3 unitInertia(const ColliderShape& shape) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        const glm::vec3 h2 = box->halfExtents * box->halfExtents;
        // A solid box has (b² + c²) / 12 in full sides, which is a third of the squared half
        // extents' sum.
        return glm::vec3{h2.y + h2.z, h2.x + h2.z, h2.x + h2.y} / 3.0f;
    }
    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        return glm::vec3{0.4f * sphere->radius * sphere->radius};
    }
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        // A cylinder of length h between two hemispherical caps, each part
        // holding its share of the volume.
        const float pi = glm::pi<float>();
        const float r = capsule->radius;
        const float h = capsule->height - 2.0f * r;
        const float cylinderVolume = pi * r * r * h;
        const float capsVolume = 4.0f / 3.0f * pi * r * r * r;
        const float cylinderShare = cylinderVolume / (cylinderVolume + capsVolume);
        const float capsShare = 1.0f - cylinderShare;
        const float axial = cylinderShare * r * r / 2.0f + capsShare * 0.4f * r * r;
        // A cap's centroid lies 3r/8 beyond its flat face, so h/2 + 3r/8 from the middle; shifting
        // the inertia there leaves h²/4 + 3hr/8. At h = 0 the sum is a sphere's 0.4 · r².
        const float radial = cylinderShare * (h * h / 12.0f + r * r / 4.0f) +
                             capsShare * (0.4f * r * r + h * h / 4.0f + 3.0f * h * r / 8.0f);
        return onAxis(radial, axial, capsule->axis);
    }
    return glm::vec3{0.0f};
}

glm::vec3 volumeCentroid(std::span<const ShapeInBody> shapes) {
    glm::vec3 weighted{0.0f};
    float total = 0.0f;
    for (const ShapeInBody& s : shapes) {
        const float volume = shapeVolume(*s.shape);
        // Where shapes overlap, the shared volume counts once for each of them.
        weighted += volume * s.localPose.position;
        total += volume;
    }
    // Volumes 1 and 3 at x = 0 and x = 4 give x = 3.
    return total > 0.0f ? weighted / total : glm::vec3{0.0f};
}

glm::vec3 inertiaAbout(std::span<const ShapeInBody> shapes, float mass, const glm::vec3& centre) {
    float total = 0.0f;
    for (const ShapeInBody& s : shapes) total += shapeVolume(*s.shape);
    if (total <= 0.0f) return glm::vec3{0.0f};

    glm::vec3 inertia{0.0f};
    for (const ShapeInBody& s : shapes) {
        const float shapeMass = mass * shapeVolume(*s.shape) / total;
        // Diagonal of R · diag(I) · Rᵀ: I_jj = Σ_k R_jk² I_k.
        const glm::mat3 r = glm::mat3_cast(s.localPose.rotation);
        const glm::vec3 own = unitInertia(*s.shape) * shapeMass;
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 row = glm::row(r, j);
            inertia[j] += glm::dot(row * row, own);
        }
        // Parallel axis theorem, diagonal terms.
        const glm::vec3 d = s.localPose.position - centre;
        const glm::vec3 d2 = d * d;
        // A 2 kg shape 3 m away along x adds 18 to y and z, and nothing to x.
        inertia += shapeMass * glm::vec3{d2.y + d2.z, d2.x + d2.z, d2.x + d2.y};
    }
    return inertia;
}

}  // namespace engine::physics
