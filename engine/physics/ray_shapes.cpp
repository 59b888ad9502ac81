/*
 * Intersects a ray with a box, sphere or capsule centred on the origin of its own frame, giving
 * the entry distance and the outward normal there. raycastShape picks the test from the type the
 * shape holds. The capsule is tested as an endless cylinder plus two end spheres, which share
 * sphereEntry with the sphere test, and the nearest entry lying on the real surface wins.
 * Directions must be unit length, because sphereEntry leaves their squared length out of its
 * quadratic.
 */
#include "engine/physics/ray_shapes.hpp"

#include <cmath>
#include <limits>

namespace engine::physics {

namespace {

std::optional<ShapeRayHit> box(const BoxShape& shape, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
    // Slabs: the ray is inside the box between the last entry and the first exit.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float h = shape.halfExtents[i];
        // Parallel to this pair of faces there is nothing to divide by: the slab either excludes
        // the whole ray or sets no limit on it.
        if (d[i] == 0.0f) {
            if (std::fabs(o[i]) > h) return std::nullopt;
            continue;
        }
        float t1 = (-h - o[i]) / d[i];
        float t2 = (h - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        exit = std::min(exit, t2);
    }
    // With half extents of 1, a ray from x = -3 along +X enters at 2 and leaves at 4. A negative
    // entry means the origin is inside the box or already past it.
    if (enterAxis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) return std::nullopt;
    glm::vec3 normal{0.0f};
    // The entered face looks against the ray: moving towards +X means coming in through the -X
    // face.
    normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return ShapeRayHit{enter, normal};
}

// Entry into a sphere at `centre`; no hit from inside.
std::optional<float> sphereEntry(const glm::vec3& centre, float radius, const glm::vec3& o, const glm::vec3& d) {
    const glm::vec3 m = o - centre;
    const float c = glm::dot(m, m) - radius * radius;
    if (c < 0.0f) return std::nullopt;
    const float b = glm::dot(m, d);
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f) return std::nullopt;
    // Smaller root of t² + 2bt + c = 0. Starting 3 m from the centre of a 1 m sphere and heading
    // for it, b = -3 and c = 8 give 3 - 1 = 2.
    return -b - std::sqrt(discriminant);
}

std::optional<ShapeRayHit> sphere(const SphereShape& shape, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
    const std::optional<float> t = sphereEntry(glm::vec3{0.0f}, shape.radius, o, d);
    if (!t || *t > maxDistance) return std::nullopt;
    return ShapeRayHit{*t, (o + *t * d) / shape.radius};
}

// Coordinates with the capsule's axis as Y, and back (each swap is its own inverse).
glm::vec3 axisToY(const glm::vec3& v, Axis axis) {
    switch (axis) {
        case Axis::X: return {v.y, v.x, v.z};
        case Axis::Y: return v;
        case Axis::Z: return {v.x, v.z, v.y};
    }
    return v;
}

std::optional<ShapeRayHit> capsule(const CapsuleShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance) {
    const glm::vec3 o = axisToY(origin, shape.axis);
    const glm::vec3 d = axisToY(direction, shape.axis);
    const float r = shape.radius;
    const float half = 0.5f * shape.height - r;  // half the length between the cap centres
    // Inside: closer to the axis segment than the radius.
    const glm::vec3 nearest{0.0f, std::fmax(-half, std::fmin(half, o.y)), 0.0f};
    if (glm::dot(o - nearest, o - nearest) < r * r) return std::nullopt;

    float best = std::numeric_limits<float>::infinity();
    glm::vec3 normal{0.0f};
    // The round side, between the caps.
    const float a = d.x * d.x + d.z * d.z;
    if (a > 0.0f) {
        const float b = o.x * d.x + o.z * d.z;
        const float c = o.x * o.x + o.z * o.z - r * r;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const glm::vec3 p = o + t * d;
            // An origin beyond a cap but within the radius of the axis gets a negative t here and
            // is left to the cap test.
            if (t >= 0.0f && std::fabs(p.y) <= half) {
                best = t;
                normal = glm::vec3{p.x, 0.0f, p.z} / r;
            }
        }
    }
    // The caps: a hit counts on the outer half of each end sphere.
    for (const float end : {half, -half}) {
        const glm::vec3 centre{0.0f, end, 0.0f};
        const std::optional<float> t = sphereEntry(centre, r, o, d);
        if (!t || *t >= best) continue;
        const glm::vec3 p = o + *t * d;
        // The inner half of an end sphere is buried in the capsule, so an entry there is not on
        // its surface.
        if ((end > 0.0f && p.y >= end) || (end < 0.0f && p.y <= end)) {
            best = *t;
            normal = (p - centre) / r;
        }
    }
    if (best > maxDistance) return std::nullopt;
    // Swapping axes keeps lengths, so only the normal has to be turned back.
    return ShapeRayHit{best, axisToY(normal, shape.axis)};
}

}  // namespace

std::optional<ShapeRayHit> raycastShape(const ColliderShape& shape, const glm::vec3& origin,
                                        const glm::vec3& direction, float maxDistance) {
    if (const auto* b = std::get_if<BoxShape>(&shape)) return box(*b, origin, direction, maxDistance);
    if (const auto* s = std::get_if<SphereShape>(&shape)) return sphere(*s, origin, direction, maxDistance);
    if (const auto* c = std::get_if<CapsuleShape>(&shape)) return capsule(*c, origin, direction, maxDistance);
    return std::nullopt;
}

}  // namespace engine::physics
