#pragma once
// Triangle meshes in the engine's frame (Y up, Z forward, X right, metres).
// A mesh is built on the CPU (see mesh_builder.hpp), then shared as
// std::shared_ptr<const Mesh>: once handed to a renderer it no longer
// changes, so a changed model is a new mesh.
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of
// the front face. In our left-handed frame that is clockwise as seen from the
// front; back faces are culled.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

/// One material's triangles: three indices per triangle into the mesh's
/// vertex arrays. Sub-mesh i is drawn with the renderer's material i.
struct SubMesh {
    std::vector<std::uint32_t> indices;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

struct Mesh {
    std::vector<glm::vec3> positions;  ///< metres, mesh space
    std::vector<glm::vec3> normals;    ///< unit length, one per position
    std::vector<glm::vec2> uvs;        ///< one per position (u right, v up)
    /// Optional per-vertex colour (sRGB 0..1 like material colours; it
    /// multiplies the material's colour); empty or one per position.
    std::vector<glm::vec4> colours;
    /// Optional per-vertex surface, for a mesh that carries parts of several
    /// materials in one sub-mesh (mesh_bake.hpp): x metallic, y smoothness
    /// (0..1), multiplying the material's. Empty or one per position.
    std::vector<glm::vec2> surfaces;
    /// Optional light given off per vertex, linear (may exceed 1), added to
    /// the material's emission. Empty or one per position.
    std::vector<glm::vec3> emissions;
    std::vector<SubMesh> subMeshes;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const;
    Bounds bounds() const;
    /// For copying vertices of `source` in: gives this mesh the optional
    /// per-vertex arrays that either mesh has, its vertices so far taking
    /// the values that change nothing (white, full surface, no light).
    void prepareOptionalArrays(const Mesh& source);
    /// With a vertex copied from `source`'s vertex `v` (before or after its
    /// position): its optional values (or those that change nothing).
    void appendOptionalValues(const Mesh& source, std::size_t v);
    /// Why the mesh cannot be drawn (array sizes that disagree, an index past
    /// the vertices, a non-finite position), or nullopt when it is sound.
    std::optional<std::string> validationError() const;
};

}  // namespace engine::render
