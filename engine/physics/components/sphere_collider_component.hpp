#pragma once
// SphereCollider: a sphere of `radius` centred at `center`. Under a
// non-uniform scale the radius takes the largest of the three.

#include "engine/physics/components/collider_component.hpp"

namespace engine::physics {

class SphereColliderComponent final : public Reflected<SphereColliderComponent, ColliderComponent> {
public:
    static constexpr const char* kTypeName = "SphereCollider";
    static void reflect(TypeBuilder<SphereColliderComponent>& t);

    /// m, in the object's own (scaled) axes.
    Vec3 center() const { return m_center; }
    void setCenter(const Vec3& center);
    /// m before the object's scale, > 0. Throws std::invalid_argument otherwise.
    float radius() const { return m_radius; }
    void setRadius(float radius);

protected:
    ColliderShape shapeAt(const Vec3& scale) const override;
    Vec3 shapeCenter() const override { return m_center; }

private:
    Vec3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace engine::physics
