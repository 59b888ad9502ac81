/*
 * Supplies a triangle mesh, taken from an asset or set directly, as a collider shape, keeping a
 * scaled copy for scales other than 1.
 */
#include "engine/physics/components/mesh_collider_component.hpp"

namespace engine::physics {

void MeshColliderComponent::reflect(TypeBuilder<MeshColliderComponent>& t) {
    t.property("sharedMesh", &MeshColliderComponent::sharedMesh, &MeshColliderComponent::setSharedMesh);
}

void MeshColliderComponent::setSharedMesh(std::shared_ptr<CollisionMeshAsset> asset) {
    std::shared_ptr<const TriangleMesh> mesh = asset ? asset->mesh() : nullptr;
    setMesh(std::move(mesh));
    // Stored last because setMesh clears m_asset.
    m_asset = std::move(asset);
}

void MeshColliderComponent::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
    m_asset.reset();
    m_mesh = std::move(mesh);
    // Dropped before the rebuild, or shapeAt would return the old mesh's copy at an unchanged
    // scale.
    m_scaled.reset();
    shapeChanged();
}

ColliderShape MeshColliderComponent::shapeAt(const Vec3& scale) const {
    if (scale == Vec3{1.0f} || !m_mesh) return MeshShape{m_mesh};
    if (!m_scaled || m_scaledFor != scale) {
        std::vector<glm::vec3> vertices = m_mesh->vertices();
        // Vertex (1, 2, 3) at scale (2, 1, -1) becomes (2, 2, -3).
        for (glm::vec3& v : vertices) v *= scale;
        m_scaled = std::make_shared<const TriangleMesh>(std::move(vertices), m_mesh->indices(), m_mesh->sourceName());
        m_scaledFor = scale;
    }
    return MeshShape{m_scaled};
}

}  // namespace engine::physics
