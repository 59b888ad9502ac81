/*
 * Decides whether collision geometry is usable before a collider is made from it. Triangle data is
 * checked once, at construction, which throws at the first fault; the mesh offers no way to change
 * it afterwards, so shapeProblem needs only a null check for meshes. For the other shapes
 * shapeProblem returns the fault as text, leaving the caller to throw or log it.
 */
#include "engine/physics/collider_shape.hpp"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine::physics {

namespace {

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Positive and finite; NaN fails the comparison.
bool positive(float value) { return value > 0.0f && std::isfinite(value); }

}  // namespace

TriangleMesh::TriangleMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices,
                           std::string sourceName)
    : m_vertices(std::move(vertices)), m_indices(std::move(indices)), m_sourceName(std::move(sourceName)) {
    // The checks read the members because the parameters have been moved from by now.
    if (m_indices.empty()) {
        throw std::invalid_argument(fmt::format("{}: triangle mesh has no triangles", m_sourceName));
    }
    if (m_indices.size() % 3 != 0) {
        throw std::invalid_argument(fmt::format("{}: triangle mesh has {} indices, not a multiple of 3",
                                                m_sourceName, m_indices.size()));
    }
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        if (!finite(m_vertices[i])) {
            throw std::invalid_argument(fmt::format("{}: vertex {} is not a finite position", m_sourceName, i));
        }
    }
    // Indices count from 0, so with 3 vertices the value 3 is already rejected. Dividing the
    // position by 3 gives the triangle: a bad index at position 7 is reported for triangle 2.
    for (std::size_t i = 0; i < m_indices.size(); ++i) {
        if (m_indices[i] >= m_vertices.size()) {
            throw std::invalid_argument(fmt::format("{}: triangle {} refers to vertex {}, but there are only {}",
                                                    m_sourceName, i / 3, m_indices[i], m_vertices.size()));
        }
    }
}

std::string shapeProblem(const ColliderShape& shape) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        if (!positive(box->halfExtents.x) || !positive(box->halfExtents.y) || !positive(box->halfExtents.z)) {
            return fmt::format("box half extents must be positive, got ({}, {}, {})", box->halfExtents.x,
                               box->halfExtents.y, box->halfExtents.z);
        }
    } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        if (!positive(sphere->radius)) return fmt::format("sphere radius must be positive, got {}", sphere->radius);
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        if (!positive(capsule->radius)) {
            return fmt::format("capsule radius must be positive, got {}", capsule->radius);
        }
        // The negated comparison also catches a NaN height, which height < 2 * radius would let
        // through; infinity passes it and needs the second test. Equality is allowed: radius 0.5
        // with height 1.0 passes.
        if (!(capsule->height >= 2.0f * capsule->radius) || !std::isfinite(capsule->height)) {
            return fmt::format("capsule height {} is less than twice its radius {}", capsule->height, capsule->radius);
        }
    } else if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
        if (!mesh->mesh) return "mesh shape has no mesh";
    }
    return {};
}

}  // namespace engine::physics
