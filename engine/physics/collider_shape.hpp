#pragma once
// The geometric shapes a collider can have. All sizes are in metres along the
// collider's own axes, centred on the collider's origin.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace engine::physics {

struct BoxShape {
    glm::vec3 halfExtents{0.5f};  ///< m, each > 0.
};

struct SphereShape {
    float radius = 0.5f;  ///< m, > 0.
};

enum class Axis { X, Y, Z };

struct CapsuleShape {
    float radius = 0.5f;  ///< m, > 0.
    float height = 2.0f;  ///< m, end to end including both caps, ≥ 2 × radius.
    Axis axis = Axis::Y;  ///< The capsule's long axis.
};

/// Immutable triangle soup for static level geometry (roads, buildings).
/// Shared between colliders; construction validates it.
class TriangleMesh {
public:
    /// `indices` holds three vertex indices per triangle. `sourceName` names
    /// where the data came from (file and part) for error messages.
    /// Throws std::invalid_argument naming the source and the bad triangle or
    /// vertex when the data is unusable.
    TriangleMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices,
                 std::string sourceName);

    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    std::size_t triangleCount() const { return m_indices.size() / 3; }
    const std::string& sourceName() const { return m_sourceName; }

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::string m_sourceName;
};

/// Static colliders only: a body cannot carry a mesh.
struct MeshShape {
    std::shared_ptr<const TriangleMesh> mesh;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

/// Empty when the shape can be used, otherwise what is wrong with it.
std::string shapeProblem(const ColliderShape& shape);

}  // namespace engine::physics
