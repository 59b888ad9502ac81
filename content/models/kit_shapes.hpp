#pragma once
// Shapes the body-kit parts are made of: shells that lie over the body's
// ends, patches on the end faces, outlines of the body seen from above, and
// plain solids (extruded outlines, tubes, wing sections).

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/models/body_surface.hpp"
#include "content/models/surface_builder.hpp"
#include "engine/render/mesh.hpp"

namespace content::models {

/// Sub-meshes of every body-kit part: 0 paint, 1 trim (black plastic,
/// carbon, intakes), 2 bright metal (exhaust tips, hooks).
inline constexpr std::size_t kKitPaint = 0;
inline constexpr std::size_t kKitTrim = 1;
inline constexpr std::size_t kKitMetal = 2;
/// Bumpers have a fourth: 3 the number plate.
inline constexpr std::size_t kKitPlate = 3;

/// A number plate, `size` (m) wide and high, flat on an end's face at height
/// y, `offset` proud of it, with UVs 0..1 over it.
void addPlate(engine::render::Mesh& out, const BodySurface& surface, End end, float y, glm::vec2 size, float offset,
              std::size_t subMesh);

/// A shell over one end of the body below `topY`: across the face and round
/// the corners back to `reach` (u round the end, see BodySurface::endT),
/// `offset` metres proud of the paint. Its free edges turn in towards the
/// body so that it reads as a separate panel.
void addEndShell(SurfaceBuilder& out, const BodySurface& surface, End end, float reach, float topY, float offset,
                 std::size_t subMesh);

/// A patch on an end over u in `across` and y in `height` on both sides of
/// the car, `offset` proud of the paint (grilles, intakes, plates).
void addEndPatch(SurfaceBuilder& out, const BodySurface& surface, End end, glm::vec2 across, glm::vec2 height,
                 float offset, std::size_t subMesh);

/// The body's outline seen from above at its sill, from the right side at
/// u = reach round the end to the left side at the same u; (x, z) points.
std::vector<glm::vec2> planOutline(const BodySurface& surface, End end, float reach, int steps);

/// Moves each point of an open polyline by `distance` along its outward side
/// (away from the car's middle, measured in the plane).
std::vector<glm::vec2> offsetOutline(const std::vector<glm::vec2>& outline, float distance);

/// A solid between an outer and an inner plan outline (both from the right
/// side round to the left), between heights y0 and y1: lips and splitters.
engine::render::Mesh planBand(const std::vector<glm::vec2>& outer, const std::vector<glm::vec2>& inner, float y0, float y1);

/// A closed outline seen from the side ((z, y) points), swept across x from
/// x0 to x1.
engine::render::Mesh sidePlate(const std::vector<glm::vec2>& outline, float x0, float x1, float bevel = 0.0f);

/// A closed outline in the car's cross-section plane ((x, y) points) swept
/// along z from z0 to z1.
engine::render::Mesh sectionBar(const std::vector<glm::vec2>& outline, float z0, float z1, float bevel = 0.0f);

/// A wing section seen from the side: chord (m) along z from its leading
/// edge at `front`, thickness as a share of the chord, nose up by `angle` degrees.
std::vector<glm::vec2> airfoil(glm::vec2 front, float chord, float thickness, float angle);

/// A round pipe end pointing along `direction` (unit), its mouth at `mouth`,
/// on sub-mesh `metal`: the polished tube and, by vertex colour, its dark inside.
void addPipeTip(engine::render::Mesh& out, const glm::vec3& mouth, const glm::vec3& direction, float radius, float length,
                std::size_t metal);

}  // namespace content::models
