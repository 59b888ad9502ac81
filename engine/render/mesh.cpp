/*
 * Derives triangle counts and bounds from a mesh's arrays and checks that the arrays fit together
 * before drawing.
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
    // Without this an empty mesh would return the inverted start values below; it gets a zero box
    // at the origin.
    if (positions.empty()) return {};
    // Starts inside out, so the first position replaces both corners.
    Bounds result{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& p : positions) {
        result.min = glm::min(result.min, p);
        result.max = glm::max(result.max, p);
    }
    return result;
}

// Reports the first problem found, checking array lengths before contents. Normals are checked for
// count, not for length.
std::optional<std::string> Mesh::validationError() const {
    const std::size_t n = positions.size();
    if (normals.size() != n) return fmt::format("{} normals for {} positions", normals.size(), n);
    if (uvs.size() != n) return fmt::format("{} uvs for {} positions", uvs.size(), n);
    if (!colours.empty() && colours.size() != n) return fmt::format("{} colours for {} positions", colours.size(), n);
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
            // Valid indices run from 0 to n - 1, so with 4 vertices index 4 is refused, and an
            // empty mesh can have no indices.
            if (indices[i] >= n) {
                return fmt::format("sub-mesh {} index {} is {} but there are {} vertices", s, i, indices[i], n);
            }
        }
    }
    return std::nullopt;
}

}  // namespace engine::render
