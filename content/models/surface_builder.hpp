#pragma once
// Collects the triangles of a generated model and turns them into a Mesh:
// normals are smoothed across shared edges that bend less than a crease
// angle (so panels read as smooth surfaces and their edges stay crisp), UVs
// come from a projection per triangle, and corners that end up identical are
// welded into one vertex.
//
// Frame and winding as in engine/render/mesh.hpp: for a triangle (a, b, c),
// cross(b - a, c - a) points out of the front face.

#include <cstddef>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh.hpp"

namespace content::models {

/// UV of a corner at `position` on a triangle facing `faceNormal` (unit).
/// Called once per corner; corners of one triangle share the face normal, so
/// a projection chosen by facing splits vertices where the choice changes.
using UvProjection = std::function<glm::vec2(const glm::vec3& position, const glm::vec3& faceNormal)>;

/// Planar UVs from x and y (metres), for parts that carry no texture.
glm::vec2 planarUv(const glm::vec3& position, const glm::vec3& faceNormal);

class SurfaceBuilder {
public:
    /// Triangles of zero area are dropped when the mesh is built.
    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, std::size_t subMesh = 0);
    /// Quad a-b-c-d in order around its edge, wound like a triangle.
    void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 std::size_t subMesh = 0);
    /// A grid of rows × columns points: each cell (r, c)-(r, c+1)-(r+1, c+1)-(r+1, c)
    /// becomes a quad, so the face points along cross(column step, row step).
    void addGrid(const std::vector<std::vector<glm::vec3>>& rows, std::size_t subMesh = 0);
    /// As addGrid, with the rows' order reversed when that is what makes the
    /// grid face along `outward` (judged on the whole grid's mean normal).
    void addGridFacing(std::vector<std::vector<glm::vec3>> rows, const glm::vec3& outward, std::size_t subMesh = 0);
    /// A convex polygon, triangulated as a fan from its first point; it faces
    /// along cross(p1 - p0, p2 - p0).
    void addFan(const std::vector<glm::vec3>& outline, std::size_t subMesh = 0);
    /// Appends a finished mesh's triangles (positions only, moved by
    /// `transform`) into sub-mesh firstSubMesh + k. A mirroring transform
    /// keeps the faces outward.
    void addMesh(const engine::render::Mesh& mesh, const glm::mat4& transform = glm::mat4(1.0f),
                 std::size_t firstSubMesh = 0);

    std::size_t triangleCount() const { return m_triangles.size(); }
    bool empty() const { return m_triangles.empty(); }

    /// Normals smoothed across bends below `creaseAngle` degrees.
    engine::render::Mesh build(float creaseAngle, const UvProjection& uv = planarUv) const;

private:
    struct Triangle {
        glm::vec3 corners[3];
        std::size_t subMesh;
    };
    std::vector<Triangle> m_triangles;
};

}  // namespace content::models
