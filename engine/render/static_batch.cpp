/*
 * Merges static geometry on the CPU into world-space meshes, one for each pair of material and
 * shadow-receiving flag, plus one for the shadow casters. buildStaticBatches walks the scene,
 * checks each mesh and passes its sub-meshes to appendTransformed, a second time for those that
 * cast. The check has to come first, because appendTransformed indexes the source arrays without
 * testing them.
 */
#include "engine/render/static_batch.hpp"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/matrix.hpp>

#include "engine/core/log.hpp"

namespace engine::render {

// `target` must not be `source`, since the loop would then read the index list it is extending.
void appendTransformed(Mesh& target, const Mesh& source, std::size_t subMesh, const glm::mat4& world) {
    if (target.subMeshes.empty()) target.subMeshes.emplace_back();
    // A matrix that squashes the mesh flat leaves nothing to see.
    if (std::abs(glm::determinant(glm::mat3(world))) < 1e-12f) return;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
    target.prepareOptionalArrays(source);

    // Copy only the vertices this sub-mesh uses, renumbered.
    std::vector<std::uint32_t> remap(source.positions.size(), UINT32_MAX);
    std::vector<std::uint32_t>& out = target.subMeshes[0].indices;
    const std::vector<std::uint32_t>& in = source.subMeshes[subMesh].indices;
    // Leftover indices that do not fill a triangle are dropped.
    for (std::size_t i = 0; i + 2 < in.size(); i += 3) {
        std::uint32_t corners[3];
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t v = in[i + c];
            // With an empty target, indices 10 11 12, 12 11 13 become 0 1 2, 2 1 3 and four
            // vertices are copied.
            if (remap[v] == UINT32_MAX) {
                remap[v] = static_cast<std::uint32_t>(target.positions.size());
                target.positions.push_back(glm::vec3(world * glm::vec4(source.positions[v], 1.0f)));
                target.normals.push_back(glm::normalize(normalMatrix * source.normals[v]));
                target.uvs.push_back(source.uvs[v]);
                target.appendOptionalValues(source, v);
            }
            corners[c] = remap[v];
        }
        out.push_back(corners[0]);
        // Mirroring reverses the winding, and swapping two corners restores it for back-face
        // culling.
        out.push_back(mirrored ? corners[2] : corners[1]);
        out.push_back(mirrored ? corners[1] : corners[2]);
    }
}

StaticBatches buildStaticBatches(const RenderScene& scene) {
    StaticBatches result;
    // Holds positions rather than pointers, as `batches` may reallocate while it grows.
    std::map<std::tuple<const Material*, bool>, std::size_t> batchIndex;
    scene.forEachInstance([&](const MeshInstance& instance) {
        if (!instance.isStatic || !instance.visible || !instance.mesh) return;
        const Mesh& mesh = *instance.mesh;
        if (auto error = mesh.validationError()) {
            log::error("render: static mesh with {} vertices left out: {}", mesh.vertexCount(), *error);
            return;
        }
        for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
            const std::shared_ptr<Material>& material = instance.materials.get(s);
            if (!material) continue;
            const auto key = std::make_tuple(material.get(), instance.receiveShadows);
            auto [found, inserted] = batchIndex.try_emplace(key, result.batches.size());
            if (inserted) result.batches.push_back({material, instance.receiveShadows, {}});
            appendTransformed(result.batches[found->second].mesh, mesh, s, instance.world);
            if (instance.castShadows && material->effectiveBlend() == BlendMode::Opaque) {
                appendTransformed(result.shadowCasters, mesh, s, instance.world);
            }
        }
    });
    return result;
}

}  // namespace engine::render
