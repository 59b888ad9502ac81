#pragma once
// Building blocks for generated models (cars, buildings, props). Every shape
// is centred on the origin in the engine's frame (Y up, Z forward, X right,
// metres), follows the winding rule of mesh.hpp, and has unit normals and
// UVs. Shapes have one sub-mesh unless stated; merge() combines parts.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.hpp"

namespace engine::render {

/// Flat-shaded box of `size` (metres); each face's UVs run 0..1, u to the
/// right and v up as seen from outside.
Mesh makeBox(const glm::vec3& size);

/// Box whose edges and corners are rounded by `radius` (metres, at most half
/// the smallest side), smoothly shaded; `segments` steps on each side of an
/// edge (a quarter round has twice as many).
Mesh makeBevelledBox(const glm::vec3& size, float radius, int segments = 3);

/// Sphere with `segments` steps around Y and `rings` from pole to pole.
Mesh makeSphere(float radius, int segments = 32, int rings = 16);

struct CylinderSpec {
    float radius = 0.5f;       ///< metres
    float innerRadius = 0.0f;  ///< metres; above 0 makes a tube (a hole along the axis)
    float width = 1.0f;        ///< metres along X
    int segments = 24;         ///< steps around the axis
};
/// Cylinder or tube around the X axis (the way wheels turn), flat ends.
Mesh makeCylinder(const CylinderSpec& recipe);

struct TyreSpec {
    float outerRadius = 0.33f;  ///< metres, tread
    float rimRadius = 0.23f;    ///< metres, where the tyre meets the rim (left open)
    float width = 0.22f;        ///< metres along X
    float shoulder = 0.035f;    ///< metres, rounding between tread and sidewall
    float sidewallBulge = 0.01f;  ///< metres the sidewall swells outwards at mid-height
    float ringRadius = 0.28f;   ///< metres, centre of the raised sidewall ring
    float ringWidth = 0.012f;   ///< metres, radial width of the ring
    float ringHeight = 0.003f;  ///< metres the ring stands out of the sidewall
    int segments = 32;          ///< steps around the axis
};
/// Tyre around the X axis: sub-mesh 0 the rubber (tread, shoulders,
/// sidewalls), sub-mesh 1 the raised ring on both sidewalls.
Mesh makeTyre(const TyreSpec& recipe);

/// Surface of revolution around the X axis: `profile` points are (x, radius)
/// in metres. The outside of the surface lies to the left of the direction
/// of travel along the profile in the (x, radius) plane, x pointing right
/// and radius up: a profile running +x along the top faces outwards.
/// Bends sharper than `creaseAngle` degrees are shaded flat; `closed` joins
/// the last point back to the first.
Mesh lathe(const std::vector<glm::vec2>& profile, int segments, float creaseAngle = 30.0f, bool closed = false);

struct ExtrudeSpec {
    float depth = 1.0f;          ///< metres along Z, centred
    float bevel = 0.0f;          ///< metres chamfered off both cap edges (smaller than the profile's features)
    float creaseAngle = 35.0f;   ///< degrees: bends of the profile sharper than this are shaded flat
};
/// Prism from a closed 2D profile (x, y in metres; either winding; concave
/// allowed; no self-crossing) swept along Z. Cap UVs are the profile's
/// bounding box mapped to 0..1; side UVs run along the outline (u) and the
/// depth (v). Throws std::invalid_argument for a profile that cannot be
/// triangulated (named in the message).
Mesh extrudeProfile(const std::vector<glm::vec2>& profile, const ExtrudeSpec& recipe);

/// A side view (z forward, y up, metres) swept across X by `width`: car
/// bodies drawn as a silhouette. The caps become the left and right sides.
Mesh extrudeSideProfile(const std::vector<glm::vec2>& sideProfile, float width, ExtrudeSpec recipe = {});

struct PlaneSpec {
    glm::vec2 size{10.0f};            ///< metres along X and Z
    glm::ivec2 subdivisions{1};       ///< cells along X and Z
    glm::vec2 uvTiling{1.0f};         ///< texture repeats across the plane
};
/// Flat ground on the XZ plane facing +Y.
Mesh makePlane(const PlaneSpec& recipe);

/// Appends `part`, moved by `transform`, to `target`: part's sub-mesh k lands
/// in target's sub-mesh firstSubMesh + k (created as needed).
void merge(Mesh& target, const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f), std::size_t firstSubMesh = 0);

/// Moves the mesh in place; normals follow the inverse transpose, and the
/// winding is flipped under a mirroring matrix so that faces stay outward.
void transform(Mesh& mesh, const glm::mat4& matrix);

/// Sets every vertex colour (sRGB).
void paint(Mesh& mesh, const glm::vec4& colour);

}  // namespace engine::render
