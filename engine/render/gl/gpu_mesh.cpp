/*
 * Uploads meshes into vertex and index buffers and keeps one upload per live mesh. Each mesh gets
 * a vertex array that records its own attributes once; the per-instance attributes are only
 * enabled there, and bindInstances() points them at the frame's stream before a draw. The cache
 * validates a mesh before constructing its GpuMesh, which copies the arrays without checking them.
 * Construction, binding and destruction all issue GL calls, so the context must be current for
 * each.
 */
#include "engine/render/gl/gpu_mesh.hpp"

#include <cmath>
#include <cstddef>

#include <glm/common.hpp>
#include <glm/gtc/packing.hpp>
#include <glm/matrix.hpp>

#include "engine/core/log.hpp"

namespace engine::render::gl {
namespace {

struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::u8vec4 colour;  ///< sRGB
};

/// The optional per-vertex surface and light, in a buffer of their own so
/// that meshes without them cost nothing.
struct GpuSurface {
    glm::u8vec4 surface;    ///< metallic, smoothness, unused, unused
    glm::u16vec4 emission;  ///< linear, half floats; w unused
};

// Attribute locations, matching kMeshInputs in shader_sources.cpp.
enum Location : GLuint {
    // A matrix attribute takes one location per column: the world matrix fills 4 to 7 and the
    // normal matrix 8 to 10, which is why the next free one is 11.
    kPosition = 0, kNormal = 1, kUv = 2, kColour = 3, kWorld = 4, kNormalMatrix = 8, kSurface = 11, kEmission = 12
};

glm::u8vec4 toBytes(const glm::vec4& colour) {
    // The added half rounds to nearest, since the conversion truncates: 0.5 gives 127.5 + 0.5 =
    // 128, and 1.0 gives 255.5, stored as 255.
    return glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void* offsetPointer(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

InstanceData makeInstance(const glm::mat4& world) {
    InstanceData data;
    data.world = world;
    const glm::mat3 linear(world);
    // A matrix that squashes the mesh flat has no inverse; its normals keep
    // the default rather than turning into infinities.
    if (std::abs(glm::determinant(linear)) < 1e-12f) return data;
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // scales a normal's x by 0.5. Lengths are not restored here.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (int i = 0; i < 3; ++i) data.normalColumns[i] = glm::vec4(normalMatrix[i], 0.0f);
    return data;
}

GpuMesh::GpuMesh(const Mesh& mesh) : m_bounds(mesh.bounds()) {
    std::vector<GpuVertex> vertices(mesh.vertexCount());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Positions, normals and uvs are read for every vertex, so those arrays must be as long as
        // the vertex count; only colours may be absent, and white then stands in.
        vertices[i] = {mesh.positions[i], mesh.normals[i], mesh.uvs[i],
                       mesh.colours.empty() ? glm::u8vec4(255) : toBytes(mesh.colours[i])};
    }
    std::vector<std::uint32_t> indices;
    for (const SubMesh& subMesh : mesh.subMeshes) {
        // The range is noted before its indices are appended, so sub-meshes of 36 and 12 indices
        // become {0, 36} and {36, 12}. Indices need no offset because all sub-meshes share one
        // vertex array.
        m_subMeshes.push_back({indices.size(), subMesh.indices.size()});
        indices.insert(indices.end(), subMesh.indices.begin(), subMesh.indices.end());
    }
    m_indexCount = indices.size();

    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    glGenBuffers(1, &m_vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m_indices);
    // The vertex array stores the element buffer binding, so this must happen while it is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);

    constexpr GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, offsetPointer(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, offsetPointer(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, offsetPointer(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetPointer(offsetof(GpuVertex, colour)));
    // Must follow the pointers above: it binds another array buffer, and glVertexAttribPointer
    // captures whichever buffer is bound when it is called.
    if (!mesh.surfaces.empty() || !mesh.emissions.empty()) uploadSurfaces(mesh);
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kWorld + i);
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(kWorld + i, 1);
    }
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(kNormalMatrix + i);
        glVertexAttribDivisor(kNormalMatrix + i, 1);
    }
    glBindVertexArray(0);
}

void GpuMesh::uploadSurfaces(const Mesh& mesh) {
    std::vector<GpuSurface> values(mesh.vertexCount());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // When a mesh has only one of the two arrays, the other is filled with the same values
        // setPlainSurfaceDefaults() supplies, so both cases look alike.
        const glm::vec2 surface = mesh.surfaces.empty() ? glm::vec2(1.0f) : mesh.surfaces[i];
        const glm::vec3 light = mesh.emissions.empty() ? glm::vec3(0.0f) : glm::max(mesh.emissions[i], glm::vec3(0.0f));
        values[i].surface = toBytes(glm::vec4(surface, 0.0f, 0.0f));
        values[i].emission = glm::u16vec4(glm::packHalf1x16(light.x), glm::packHalf1x16(light.y),
                                          glm::packHalf1x16(light.z), 0);
    }
    glGenBuffers(1, &m_surfaces);
    glBindBuffer(GL_ARRAY_BUFFER, m_surfaces);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(GpuSurface)), values.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(GpuSurface);
    glEnableVertexAttribArray(kSurface);
    glVertexAttribPointer(kSurface, 2, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetPointer(offsetof(GpuSurface, surface)));
    glEnableVertexAttribArray(kEmission);
    glVertexAttribPointer(kEmission, 3, GL_HALF_FLOAT, GL_FALSE, stride, offsetPointer(offsetof(GpuSurface, emission)));
}

void setPlainSurfaceDefaults() {
    // GL reads these current values wherever a vertex array leaves the attribute disabled, as it
    // is for meshes that skipped uploadSurfaces().
    glVertexAttrib4f(kSurface, 1.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(kEmission, 0.0f, 0.0f, 0.0f, 0.0f);
}

GpuMesh::~GpuMesh() {
    if (m_surfaces) glDeleteBuffers(1, &m_surfaces);
    glDeleteBuffers(1, &m_indices);
    glDeleteBuffers(1, &m_vertices);
    glDeleteVertexArrays(1, &m_vao);
}

// The mesh must be bound first, since the pointers are written into the current vertex array. The
// byte offset selects the first instance: an InstanceData is 64 + 48 = 112 bytes, so instance 3
// starts at 336.
void GpuMesh::bindInstances(GLuint buffer, std::size_t byteOffset) const {
    constexpr GLsizei stride = sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(kWorld + i, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(byteOffset + i * sizeof(glm::vec4)));
    }
    for (GLuint i = 0; i < 3; ++i) {
        glVertexAttribPointer(kNormalMatrix + i, 3, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(byteOffset + offsetof(InstanceData, normalColumns) + i * sizeof(glm::vec4)));
    }
}

const GpuMesh* MeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto found = m_entries.find(mesh.get());
    // The address alone is not proof of identity, as a new mesh may be allocated where a dead one
    // was; an expired owner locks to null and fails the comparison.
    if (found != m_entries.end() && found->second.owner.lock() == mesh) return found->second.gpu.get();
    Entry entry;
    entry.owner = mesh;
    if (auto error = mesh->validationError()) {
        log::error("render: mesh with {} vertices is not drawn: {}", mesh->vertexCount(), *error);
    } else {
        entry.gpu = std::make_unique<GpuMesh>(*mesh);
    }
    const GpuMesh* result = entry.gpu.get();
    // Stored even without an upload, so a mesh that fails validation is neither checked nor logged
    // again. Overwriting a stale entry deletes its old buffers.
    m_entries[mesh.get()] = std::move(entry);
    return result;
}

void MeshCache::collectGarbage() {
    std::erase_if(m_entries, [](const auto& item) { return item.second.owner.expired(); });
}

}  // namespace engine::render::gl
