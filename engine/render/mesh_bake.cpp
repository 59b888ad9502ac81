/*
 * Turns parts and their materials into one mesh whose vertices carry the look. bakeParts walks the
 * parts, skips what bakeable refuses, has bakedSubMesh copy each remaining sub-mesh with its
 * colour and emission worked out in linear light, and merges the copy into sub-mesh 0. The result
 * relies on being drawn with bakedMaterial, whose metallic and smoothness of 1 leave the vertices'
 * values unchanged.
 */
#include "engine/render/mesh_bake.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "engine/render/colour.hpp"
#include "engine/render/mesh_builder.hpp"

namespace engine::render {
namespace {

// The shader reads vertex colours as sRGB with a 2.2 power: the colour whose
// power gives the material's exact linear value.
constexpr float kVertexGamma = 2.2f;

// The max guards pow, which gives NaN for a negative base here. Linear 0.5 is stored as about
// 0.73, and 0.73 to the power 2.2 is 0.5 again.
glm::vec3 vertexColourFor(const glm::vec3& linear) { return glm::pow(glm::max(linear, 0.0f), glm::vec3(1.0f / kVertexGamma)); }

glm::vec3 vertexLinear(const glm::vec4& colour) { return glm::pow(glm::vec3(colour), glm::vec3(kVertexGamma)); }

/// The vertices of one sub-mesh of `part` (only those it uses), with its
/// material's look in them.
Mesh bakedSubMesh(const Mesh& part, std::size_t subMesh, const Material& material) {
    const glm::vec3 colour = srgbToLinear(glm::vec3(material.color));
    // Clamped from below only: components above 1 must survive so that lamps still glow brighter
    // than white.
    const glm::vec3 emission = srgbToLinear(glm::max(material.emissionColor, glm::vec3(0.0f)));
    const glm::vec2 surface(std::clamp(material.metallic, 0.0f, 1.0f), std::clamp(material.smoothness, 0.0f, 1.0f));
    Mesh piece;
    piece.subMeshes.emplace_back();
    std::vector<std::uint32_t> remap(part.vertexCount(), UINT32_MAX);
    for (const std::uint32_t v : part.subMeshes[subMesh].indices) {
        // UINT32_MAX marks a vertex not copied yet. Indices 5, 2, 5 copy two vertices and become
        // 0, 1, 0, so shared vertices stay shared.
        if (remap[v] == UINT32_MAX) {
            remap[v] = static_cast<std::uint32_t>(piece.positions.size());
            piece.positions.push_back(part.positions[v]);
            piece.normals.push_back(part.normals[v]);
            piece.uvs.push_back(part.uvs[v]);
            const glm::vec4 own = part.colours.empty() ? glm::vec4(1.0f) : part.colours[v];
            const glm::vec3 ownLight = part.emissions.empty() ? glm::vec3(0.0f) : part.emissions[v];
            const glm::vec3 linear = colour * vertexLinear(own);
            if (material.lit) {
                piece.colours.emplace_back(vertexColourFor(linear), own.a);
                piece.surfaces.push_back(surface * (part.surfaces.empty() ? glm::vec2(1.0f) : part.surfaces[v]));
                piece.emissions.push_back(emission + ownLight);
            } else {
                // Unlit: what it shows is all its own light.
                piece.colours.emplace_back(0.0f, 0.0f, 0.0f, own.a);
                piece.surfaces.emplace_back(0.0f);
                piece.emissions.push_back(linear + emission + ownLight);
            }
        }
        piece.subMeshes[0].indices.push_back(remap[v]);
    }
    return piece;
}

}  // namespace

// Textures, gloss colour and tint have no per-vertex array to go into, so a material that uses
// them has to stay out.
bool bakeable(const Material& material) {
    return material.effectiveBlend() == BlendMode::Opaque && !material.mainTexture && !material.emissionMap &&
           material.glossColor == glm::vec3(1.0f) && material.tintColor == glm::vec4(1.0f);
}

Mesh bakeParts(const std::vector<BakePart>& parts) {
    Mesh baked;
    baked.subMeshes.emplace_back();
    for (const BakePart& part : parts) {
        if (!part.mesh) continue;
        // A sub-mesh without a material, or a material without a sub-mesh, is passed over.
        const std::size_t count = std::min(part.mesh->subMeshes.size(), part.materials.size());
        for (std::size_t s = 0; s < count; ++s) {
            const Material* material = part.materials[s].get();
            if (!material || !bakeable(*material)) continue;
            merge(baked, bakedSubMesh(*part.mesh, s, *material), part.transform, 0);
        }
    }
    return baked;
}

std::shared_ptr<Material> bakedMaterial() {
    auto material = std::make_shared<Material>();
    material->name = "baked";
    material->metallic = 1.0f;
    material->smoothness = 1.0f;
    return material;
}

}  // namespace engine::render
