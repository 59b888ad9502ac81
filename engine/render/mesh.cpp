/*
 * Measures and checks meshes and keeps their optional per-vertex arrays in step with the
 * positions. Copying vertices from another mesh takes two steps: prepareOptionalArrays once before
 * the first new position goes in, then appendOptionalValues once for each vertex copied. An
 * optional array is either empty or as long as positions, and the two steps together keep to that.
 */
#include "engine/render/mesh.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/common.hpp>

namespace engine::render {

std::size_t Mesh::triangleCount() const {
    std::size_t count = 0;
    for (const SubMesh& subMesh : subMeshes) count += subMesh.indices.size() / 3;
    return count;
}

Bounds Mesh::bounds() const {
    if (positions.empty()) return {};
    // The box starts inside out so that the first point sets both corners. max needs lowest(), as
    // min() is the smallest positive float and would be wrong for a mesh wholly below zero.
    Bounds result{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& p : positions) {
        result.min = glm::min(result.min, p);
        result.max = glm::max(result.max, p);
    }
    return result;
}

namespace {

constexpr glm::vec4 kPlainColour{1.0f};
constexpr glm::vec2 kPlainSurface{1.0f};
constexpr glm::vec3 kNoLight{0.0f};

}  // namespace

void Mesh::prepareOptionalArrays(const Mesh& source) {
    // Counts the vertices present so far. Called after new positions were pushed, it would pad for
    // those too, and the later appends would make the arrays too long.
    const std::size_t n = positions.size();
    if (!colours.empty() || !source.colours.empty()) colours.resize(n, kPlainColour);
    if (!surfaces.empty() || !source.surfaces.empty()) surfaces.resize(n, kPlainSurface);
    if (!emissions.empty() || !source.emissions.empty()) emissions.resize(n, kNoLight);
}

void Mesh::appendOptionalValues(const Mesh& source, std::size_t v) {
    // Tests the same condition as prepareOptionalArrays; when neither mesh has colours the array
    // stays empty instead of filling with white.
    if (!colours.empty() || !source.colours.empty()) colours.push_back(source.colours.empty() ? kPlainColour : source.colours[v]);
    if (!surfaces.empty() || !source.surfaces.empty()) {
        surfaces.push_back(source.surfaces.empty() ? kPlainSurface : source.surfaces[v]);
    }
    if (!emissions.empty() || !source.emissions.empty()) {
        emissions.push_back(source.emissions.empty() ? kNoLight : source.emissions[v]);
    }
}

std::optional<std::string> Mesh::validationError() const {
    const std::size_t n = positions.size();
    if (normals.size() != n) return fmt::format("{} normals for {} positions", normals.size(), n);
    if (uvs.size() != n) return fmt::format("{} uvs for {} positions", uvs.size(), n);
    if (!colours.empty() && colours.size() != n) return fmt::format("{} colours for {} positions", colours.size(), n);
    if (!surfaces.empty() && surfaces.size() != n) return fmt::format("{} surfaces for {} positions", surfaces.size(), n);
    if (!emissions.empty() && emissions.size() != n) {
        return fmt::format("{} emissions for {} positions", emissions.size(), n);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& p = positions[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return fmt::format("position {} is not finite", i);
        }
    }
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        const std::vector<std::uint32_t>& indices = subMeshes[s].indices;
        if (indices.size() % 3 != 0) return fmt::format("sub-mesh {} has {} indices, not whole triangles", s, indices.size());
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // With 4 vertices the highest valid index is 3; an index of 4 is reported.
            if (indices[i] >= n) {
                return fmt::format("sub-mesh {} index {} is {} but there are {} vertices", s, i, indices[i], n);
            }
        }
    }
    return std::nullopt;
}

}  // namespace engine::render
