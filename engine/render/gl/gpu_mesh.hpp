#pragma once
// GL adapter: meshes uploaded to vertex and index buffers, and the cache that
// keeps one upload per shared mesh.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_precision.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/mesh.hpp"

namespace engine::render::gl {

/// Per-instance data streamed each frame: the world matrix and the normal
/// matrix (inverse transpose of its upper 3×3; columns padded to vec4).
struct InstanceData {
    glm::mat4 world{1.0f};
    glm::vec4 normalColumns[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
};
InstanceData makeInstance(const glm::mat4& world);

/// What meshes without per-vertex surfaces and light read instead (full
/// surface, no light): set once per context, since it is the context's
/// state, not a mesh's.
void setPlainSurfaceDefaults();

struct IndexRange {
    std::size_t firstIndex = 0;
    std::size_t count = 0;
};

class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void bind() const { glBindVertexArray(m_vao); }
    /// Points the instance attributes at `buffer` from `byteOffset` on.
    void bindInstances(GLuint buffer, std::size_t byteOffset) const;

    const std::vector<IndexRange>& subMeshes() const { return m_subMeshes; }
    /// All sub-meshes together, for the depth pass (they are stored in order).
    IndexRange allIndices() const { return {0, m_indexCount}; }
    const Bounds& bounds() const { return m_bounds; }

private:
    void uploadSurfaces(const Mesh& mesh);

    GLuint m_vao = 0;
    GLuint m_vertices = 0;
    GLuint m_surfaces = 0;  ///< per-vertex surface and light; 0 when the mesh has none
    GLuint m_indices = 0;
    std::vector<IndexRange> m_subMeshes;
    std::size_t m_indexCount = 0;
    Bounds m_bounds;
};

class MeshCache {
public:
    /// The upload of `mesh`, made on first use; null (and one logged error)
    /// for a mesh that fails validation.
    const GpuMesh* get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees uploads whose meshes no longer exist.
    void collectGarbage();
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        std::unique_ptr<GpuMesh> gpu;  ///< null for a mesh that failed validation
    };
    std::unordered_map<const Mesh*, Entry> m_entries;
};

}  // namespace engine::render::gl
