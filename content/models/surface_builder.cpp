/*
 * Gathers loose triangles in one list and turns them into an indexed mesh. The quad, grid, fan and
 * mesh methods all end in addTriangle, which only appends, so winding and sub-mesh are settled by
 * the caller and nothing is tested until build. That method makes two passes: the first drops
 * degenerate triangles and files the corners of the others under their quantised position, the
 * second looks up those lists to smooth normals and welds matching corners. It leaves the list
 * untouched, so one builder can be built again with another crease or projection.
 */
#include "content/models/surface_builder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace content::models {
namespace {

/// Positions closer than this (metres) count as the same point.
constexpr float kWeldStep = 1e-5f;

struct Key {
    std::int64_t a, b, c;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    // Works on unsigned values so that overflow simply wraps. Each step mixes in the hash so far,
    // which makes the order of a, b and c count.
    std::size_t operator()(const Key& k) const {
        std::uint64_t h = static_cast<std::uint64_t>(k.a) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::uint64_t>(k.b) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(k.c) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

// Rounds to whole steps, so that keys compare exactly: with a step of 1e-5, both 0.250004 and
// 0.249996 become 25000.
Key quantise(const glm::vec3& v, float step) {
    return {std::llround(v.x / step), std::llround(v.y / step), std::llround(v.z / step)};
}

/// A welded vertex: its position, normal and uv quantised together.
struct VertexKey {
    Key position;
    Key normal;
    std::int64_t u, v;
    bool operator==(const VertexKey&) const = default;
};

struct VertexKeyHash {
    std::size_t operator()(const VertexKey& k) const {
        KeyHash h;
        std::size_t seed = h(k.position);
        seed ^= h(k.normal) + 0x9E3779B9u + (seed << 6) + (seed >> 2);
        // The uv pair borrows KeyHash with a constant third component.
        seed ^= h({k.u, k.v, 0}) + 0x9E3779B9u + (seed << 6) + (seed >> 2);
        return seed;
    }
};

// Angle in radians at `at` between the edges to the other two corners; 0 when an edge has no
// length. Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
float cornerAngle(const glm::vec3& at, const glm::vec3& to1, const glm::vec3& to2) {
    const glm::vec3 d1 = to1 - at;
    const glm::vec3 d2 = to2 - at;
    const float l = glm::length(d1) * glm::length(d2);
    if (l <= 0.0f) return 0.0f;
    return std::acos(std::clamp(glm::dot(d1, d2) / l, -1.0f, 1.0f));
}

}  // namespace

glm::vec2 planarUv(const glm::vec3& position, const glm::vec3&) { return {position.x, position.y}; }

void SurfaceBuilder::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, std::size_t subMesh) {
    m_triangles.push_back({{a, b, c}, subMesh});
}

void SurfaceBuilder::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                             std::size_t subMesh) {
    // Split along the shorter diagonal so that bent quads stay close to their corners.
    if (glm::length(c - a) <= glm::length(d - b)) {
        // Either split keeps the winding of a-b-c-d; equal diagonals take a-c.
        addTriangle(a, b, c, subMesh);
        addTriangle(a, c, d, subMesh);
    } else {
        addTriangle(a, b, d, subMesh);
        addTriangle(b, c, d, subMesh);
    }
}

// Rows of unequal length are joined only as far as the shorter one reaches, and fewer than two
// rows add nothing. Three rows of five points give 2 × 4 quads, or 16 triangles.
void SurfaceBuilder::addGrid(const std::vector<std::vector<glm::vec3>>& rows, std::size_t subMesh) {
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        const std::size_t columns = std::min(rows[r].size(), rows[r + 1].size());
        for (std::size_t c = 0; c + 1 < columns; ++c) {
            addQuad(rows[r][c], rows[r][c + 1], rows[r + 1][c + 1], rows[r + 1][c], subMesh);
        }
    }
}

void SurfaceBuilder::addGridFacing(std::vector<std::vector<glm::vec3>> rows, const glm::vec3& outward,
                                   std::size_t subMesh) {
    // Cells add up by area, so a few small cells bent the other way don't decide the direction.
    glm::vec3 facing(0.0f);
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        const std::size_t columns = std::min(rows[r].size(), rows[r + 1].size());
        for (std::size_t c = 0; c + 1 < columns; ++c) {
            // The cell's area vector from its diagonals: sound even where a row shrinks to a point.
            facing += glm::cross(rows[r + 1][c + 1] - rows[r][c], rows[r + 1][c] - rows[r][c + 1]);
        }
    }
    // Swapping the row order flips the winding of each cell. A sum of exactly zero leaves the rows
    // as given.
    if (glm::dot(facing, outward) < 0.0f) std::reverse(rows.begin(), rows.end());
    addGrid(rows, subMesh);
}

// n points give n - 2 triangles; fewer than three give none.
void SurfaceBuilder::addFan(const std::vector<glm::vec3>& outline, std::size_t subMesh) {
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) addTriangle(outline[0], outline[i], outline[i + 1], subMesh);
}

void SurfaceBuilder::addMesh(const engine::render::Mesh& mesh, const glm::mat4& transform, std::size_t firstSubMesh) {
    // A negative determinant means the transform mirrors, which would turn the faces inside out;
    // exchanging b and c below turns them back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const auto at = [&](std::uint32_t index) { return glm::vec3(transform * glm::vec4(mesh.positions[index], 1.0f)); };
    for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const auto& indices = mesh.subMeshes[s].indices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec3 a = at(indices[i]);
            const glm::vec3 b = at(indices[i + 1]);
            const glm::vec3 c = at(indices[i + 2]);
            if (mirrored) {
                addTriangle(a, c, b, firstSubMesh + s);
            } else {
                addTriangle(a, b, c, firstSubMesh + s);
            }
        }
    }
}

engine::render::Mesh SurfaceBuilder::build(float creaseAngle, const UvProjection& uv) const {
    // Bends are compared as cosines, which fall as the angle grows: a 60 degree crease gives 0.5,
    // and faces whose normals have a smaller dot product stay separate.
    const float creaseCos = std::cos(glm::radians(creaseAngle));

    std::vector<glm::vec3> faceNormals(m_triangles.size());
    std::vector<bool> kept(m_triangles.size(), false);
    std::unordered_map<Key, std::vector<std::uint32_t>, KeyHash> cornersAt;  // corner = triangle * 3 + k
    cornersAt.reserve(m_triangles.size() * 2);
    for (std::size_t t = 0; t < m_triangles.size(); ++t) {
        const Triangle& tri = m_triangles[t];
        const glm::vec3 n = glm::cross(tri.corners[1] - tri.corners[0], tri.corners[2] - tri.corners[0]);
        const float length = glm::length(n);
        // The length is twice the triangle's area. Written as a negated test so that NaN corners
        // are dropped too.
        if (!(length > 1e-10f)) continue;
        faceNormals[t] = n / length;
        kept[t] = true;
        for (std::uint32_t k = 0; k < 3; ++k) {
            cornersAt[quantise(tri.corners[k], kWeldStep)].push_back(static_cast<std::uint32_t>(t * 3 + k));
        }
    }

    engine::render::Mesh mesh;
    std::unordered_map<VertexKey, std::uint32_t, VertexKeyHash> welded;
    welded.reserve(m_triangles.size() * 2);
    for (std::size_t t = 0; t < m_triangles.size(); ++t) {
        if (!kept[t]) continue;
        const Triangle& tri = m_triangles[t];
        // Grows to the highest sub-mesh in use; a skipped index below it stays as an empty
        // sub-mesh.
        if (mesh.subMeshes.size() <= tri.subMesh) mesh.subMeshes.resize(tri.subMesh + 1);
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& p = tri.corners[k];
            const Key positionKey = quantise(p, kWeldStep);
            // Angle-weighted mean of the faces around this point that bend
            // less than the crease from this one.
            glm::vec3 sum(0.0f);
            for (const std::uint32_t corner : cornersAt[positionKey]) {
                // Undoes the packing: corner 7 is corner 1 of triangle 2.
                const std::size_t other = corner / 3;
                if (glm::dot(faceNormals[other], faceNormals[t]) < creaseCos) continue;
                const Triangle& o = m_triangles[other];
                const int ok = static_cast<int>(corner % 3);
                // Weighting by angle makes the result independent of how a flat face is split: two
                // 45 degree corners count as much as one of 90.
                sum += faceNormals[other] * cornerAngle(o.corners[ok], o.corners[(ok + 1) % 3], o.corners[(ok + 2) % 3]);
            }
            const float length = glm::length(sum);
            // Opposed faces can cancel out; the triangle's own normal then stands in.
            const glm::vec3 normal = length > 1e-12f ? sum / length : faceNormals[t];
            const glm::vec2 texture = uv(p, faceNormals[t]);
            // Corners at one point share a vertex only if normal and uv agree as well, which keeps
            // creases and uv seams split.
            const VertexKey key{positionKey, quantise(normal, 1e-4f), std::llround(texture.x * 1e5f),
                                std::llround(texture.y * 1e5f)};
            // The candidate index is the next free position, used only if the key is new. The
            // three arrays must grow together for it to fit them all.
            auto [it, inserted] = welded.try_emplace(key, static_cast<std::uint32_t>(mesh.positions.size()));
            if (inserted) {
                mesh.positions.push_back(p);
                mesh.normals.push_back(normal);
                mesh.uvs.push_back(texture);
            }
            mesh.subMeshes[tri.subMesh].indices.push_back(it->second);
        }
    }
    return mesh;
}

}  // namespace content::models
