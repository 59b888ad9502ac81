#pragma once
// MeshCollider: static triangle geometry (roads, buildings) in the object's
// axes. It cannot be part of a Rigidbody: under one it is logged and takes no
// part. Under a scale other than 1 it uses a scaled copy of the triangles.

#include <memory>

#include "engine/physics/components/collider_component.hpp"
#include "engine/physics/components/collision_mesh_asset.hpp"

namespace engine::physics {

class MeshColliderComponent final : public Reflected<MeshColliderComponent, ColliderComponent> {
public:
    static constexpr const char* kTypeName = "MeshCollider";
    static void reflect(TypeBuilder<MeshColliderComponent>& t);

    /// The asset the triangles come from; null when set from code with setMesh.
    std::shared_ptr<CollisionMeshAsset> sharedMesh() const { return m_asset; }
    void setSharedMesh(std::shared_ptr<CollisionMeshAsset> asset);
    /// Triangles made by code (a generated road). Null: no collision.
    const std::shared_ptr<const TriangleMesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<const TriangleMesh> mesh);

protected:
    ColliderShape shapeAt(const Vec3& scale) const override;
    bool hasShape() const override { return m_mesh != nullptr; }
    bool canBePartOfBody() const override { return false; }

private:
    std::shared_ptr<CollisionMeshAsset> m_asset;
    std::shared_ptr<const TriangleMesh> m_mesh;
    // The last scaled copy, kept while the scale stays.
    mutable std::shared_ptr<const TriangleMesh> m_scaled;
    mutable Vec3 m_scaledFor{1.0f};
};

}  // namespace engine::physics
