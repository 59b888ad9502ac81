#pragma once
// A triangle mesh for static collision (roads, buildings) as an asset of
// kind "collision_mesh", so that scene files can name it:
//   { "type": "MeshCollider", "fields": { "sharedMesh": {"asset": "city/RoadA"} } }
// Generated geometry is added by code (AssetLibrary::add); a loader for the
// kind can turn other mesh assets into these.

#include <memory>

#include "engine/core/asset.hpp"
#include "engine/physics/collider_shape.hpp"

namespace engine::physics {

class CollisionMeshAsset final : public Asset {
public:
    static constexpr const char* kAssetKind = "collision_mesh";

    explicit CollisionMeshAsset(std::shared_ptr<const TriangleMesh> mesh) : m_mesh(std::move(mesh)) {}

    const std::shared_ptr<const TriangleMesh>& mesh() const { return m_mesh; }

private:
    std::shared_ptr<const TriangleMesh> m_mesh;
};

}  // namespace engine::physics
