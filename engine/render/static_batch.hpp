#pragma once
// Static batching: every static instance's triangles are moved into world
// space and merged per material, so that a city of a few hundred buildings
// costs a handful of draw calls. Shadow casters are merged regardless of
// material, since the depth pass ignores it.

#include <memory>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_scene.hpp"

namespace engine::render {

struct StaticBatch {
    std::shared_ptr<Material> material;
    bool receiveShadows = true;
    Mesh mesh;  ///< world space, one sub-mesh
};

struct StaticBatches {
    std::vector<StaticBatch> batches;
    Mesh shadowCasters;  ///< world space, one sub-mesh; empty when nothing casts
};

/// Merges the scene's visible static instances. Meshes that fail validation
/// are left out (and named in the log).
StaticBatches buildStaticBatches(const RenderScene& scene);

/// Appends `source`'s sub-mesh `subMesh` to `target`'s sub-mesh 0, moved by
/// `world` (normals by its inverse transpose; winding kept for mirrors).
void appendTransformed(Mesh& target, const Mesh& source, std::size_t subMesh, const glm::mat4& world);

}  // namespace engine::render
