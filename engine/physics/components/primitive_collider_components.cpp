// The box, sphere and capsule colliders: their fields and their shapes at a scale.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/components/box_collider_component.hpp"
#include "engine/physics/components/capsule_collider_component.hpp"
#include "engine/physics/components/sphere_collider_component.hpp"

namespace engine::physics {
namespace {

// NaN fails the first comparison and infinity fails the second, so both are refused along with
// zero and negative values.
bool positive(float v) { return v > 0.0f && std::isfinite(v); }

void requirePositive(float v, const char* what) {
    if (!positive(v)) throw std::invalid_argument(fmt::format("{} must be positive, got {}", what, v));
}

// For centres, which may be zero or negative but must not carry NaN or infinity into the shape.
void requireFinite(const Vec3& v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        throw std::invalid_argument(fmt::format("{} must be finite", what));
    }
}

// Compares magnitudes, since a mirrored axis with scale -2 is as large as one with scale 2.
float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

// --- BoxCollider -----------------------------------------------------------

void BoxColliderComponent::reflect(TypeBuilder<BoxColliderComponent>& t) {
    t.property("center", &BoxColliderComponent::center, &BoxColliderComponent::setCenter)
        .property("size", &BoxColliderComponent::size, &BoxColliderComponent::setSize);
}

void BoxColliderComponent::setCenter(const Vec3& center) {
    // The setters in this file check before they store, so a refused value leaves the old one in
    // place and shapeChanged is not called.
    requireFinite(center, "box collider centre");
    m_center = center;
    shapeChanged();
}

void BoxColliderComponent::setSize(const Vec3& size) {
    // Each axis is tested by itself, so a flat box with a size of 0 on one axis is refused too.
    if (!positive(size.x) || !positive(size.y) || !positive(size.z)) {
        throw std::invalid_argument(
            fmt::format("box collider size must be positive on every axis, got [{}, {}, {}]", size.x, size.y, size.z));
    }
    m_size = size;
    shapeChanged();
}

ColliderShape BoxColliderComponent::shapeAt(const Vec3& scale) const {
    // The shape takes half of the scaled size, without sign: size (2, 1, 4) at scale (1, -2, 1)
    // gives (1, 1, 2).
    return BoxShape{0.5f * m_size * glm::abs(scale)};
}

// --- SphereCollider ----------------------------------------------------------

void SphereColliderComponent::reflect(TypeBuilder<SphereColliderComponent>& t) {
    t.property("center", &SphereColliderComponent::center, &SphereColliderComponent::setCenter)
        .property("radius", &SphereColliderComponent::radius, &SphereColliderComponent::setRadius);
}

void SphereColliderComponent::setCenter(const Vec3& center) {
    requireFinite(center, "sphere collider centre");
    m_center = center;
    shapeChanged();
}

void SphereColliderComponent::setRadius(float radius) {
    requirePositive(radius, "sphere collider radius");
    m_radius = radius;
    shapeChanged();
}

ColliderShape SphereColliderComponent::shapeAt(const Vec3& scale) const {
    // A sphere cannot stretch, so the axis with the largest scale sets the radius: 0.5 at scale
    // (1, -3, 2) becomes 1.5, which encloses the stretched shape.
    return SphereShape{m_radius * std::max(largest(scale.x, scale.y), std::abs(scale.z))};
}

// --- CapsuleCollider -----------------------------------------------------------

void CapsuleColliderComponent::reflect(TypeBuilder<CapsuleColliderComponent>& t) {
    t.property("center", &CapsuleColliderComponent::center, &CapsuleColliderComponent::setCenter)
        .property("radius", &CapsuleColliderComponent::radius, &CapsuleColliderComponent::setRadius)
        .property("height", &CapsuleColliderComponent::height, &CapsuleColliderComponent::setHeight)
        .property("direction", &CapsuleColliderComponent::direction, &CapsuleColliderComponent::setDirection);
}

void CapsuleColliderComponent::setCenter(const Vec3& center) {
    requireFinite(center, "capsule collider centre");
    m_center = center;
    shapeChanged();
}

void CapsuleColliderComponent::setRadius(float radius) {
    requirePositive(radius, "capsule collider radius");
    m_radius = radius;
    shapeChanged();
}

void CapsuleColliderComponent::setHeight(float height) {
    // A height below twice the radius is accepted here, because the scale also has a say; shapeAt
    // settles that case.
    requirePositive(height, "capsule collider height");
    m_height = height;
    shapeChanged();
}

void CapsuleColliderComponent::setDirection(int direction) {
    // shapeAt uses the direction as an index into the scale and its axis table, so this range
    // check keeps both lookups in bounds.
    if (direction < 0 || direction > 2) {
        throw std::invalid_argument(fmt::format("capsule direction must be 0 (X), 1 (Y) or 2 (Z), got {}", direction));
    }
    m_direction = direction;
    shapeChanged();
}

ColliderShape CapsuleColliderComponent::shapeAt(const Vec3& scale) const {
    const Axis axes[3] = {Axis::X, Axis::Y, Axis::Z};
    // The two axes across the capsule follow its own, wrapping round: direction 1 (Y) gives 2 (Z)
    // and 0 (X). The larger of their scales widens the radius, while the scale along the capsule
    // changes only the height.
    const int across1 = (m_direction + 1) % 3;
    const int across2 = (m_direction + 2) % 3;
    const float radius = m_radius * largest(scale[across1], scale[across2]);
    const float height = m_height * std::abs(scale[m_direction]);
    // The height counts the round ends, so it cannot be less than two radii. Radius 0.5 and height
    // 2 at scale (1, 1, 3) give radius 1.5 and height 2, which is below 3, so a sphere of radius
    // 1.5 takes its place.
    if (height < 2.0f * radius) return SphereShape{radius};
    return CapsuleShape{radius, height, axes[m_direction]};
}

}  // namespace engine::physics
