#pragma once
// CapsuleCollider: a capsule centred at `center` along one of the object's
// axes. Under a non-uniform scale the height takes the scale along that axis
// and the radius the larger of the other two.

#include "engine/physics/components/collider_component.hpp"

namespace engine::physics {

class CapsuleColliderComponent final : public Reflected<CapsuleColliderComponent, ColliderComponent> {
public:
    static constexpr const char* kTypeName = "CapsuleCollider";
    static void reflect(TypeBuilder<CapsuleColliderComponent>& t);

    /// m, in the object's own (scaled) axes.
    Vec3 center() const { return m_center; }
    void setCenter(const Vec3& center);
    /// m before the object's scale, > 0.
    float radius() const { return m_radius; }
    void setRadius(float radius);
    /// m end to end, caps included, before the object's scale, > 0. A height
    /// below twice the radius makes a sphere.
    float height() const { return m_height; }
    void setHeight(float height);
    /// The long axis: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return m_direction; }
    void setDirection(int direction);

protected:
    ColliderShape shapeAt(const Vec3& scale) const override;
    Vec3 shapeCenter() const override { return m_center; }

private:
    Vec3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine::physics
