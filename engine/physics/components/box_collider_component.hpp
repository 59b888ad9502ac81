#pragma once
// BoxCollider: a box of `size` centred at `center`, in the object's axes.

#include "engine/physics/components/collider_component.hpp"

namespace engine::physics {

class BoxColliderComponent final : public Reflected<BoxColliderComponent, ColliderComponent> {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    static void reflect(TypeBuilder<BoxColliderComponent>& t);

    /// m, in the object's own (scaled) axes.
    Vec3 center() const { return m_center; }
    void setCenter(const Vec3& center);
    /// m, edge lengths before the object's scale, each > 0. Throws
    /// std::invalid_argument otherwise.
    Vec3 size() const { return m_size; }
    void setSize(const Vec3& size);

protected:
    ColliderShape shapeAt(const Vec3& scale) const override;
    Vec3 shapeCenter() const override { return m_center; }

private:
    Vec3 m_center{0.0f};
    Vec3 m_size{1.0f};
};

}  // namespace engine::physics
