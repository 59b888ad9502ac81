#pragma once
// Ear-clipping triangulation of a simple polygon (concave allowed, no holes,
// no self-intersections), for the caps of extruded profiles.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::render {

/// Twice the signed area: positive when the points run counter-clockwise
/// (x right, y up).
float signedDoubleArea(const std::vector<glm::vec2>& polygon);

/// Triangles as index triples into `polygon`, each counter-clockwise.
/// nullopt when the polygon has fewer than three points or is not simple.
std::optional<std::vector<std::array<std::uint32_t, 3>>> triangulatePolygon(const std::vector<glm::vec2>& polygon);

}  // namespace engine::render
