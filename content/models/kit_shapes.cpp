/*
 * Builds body-kit geometry in two ways. Shells and patches sample the body surface at (t, s), push
 * each point out along the surface and hand grids to a SurfaceBuilder. Solids start as 2D outlines
 * or lathe profiles made around the origin, which are then moved into car space. For blades the
 * order is planOutline, offsetOutline, then planBand, which depends on both outlines keeping the
 * same right-to-left point order. The functions share no state; results go to the caller's builder
 * or mesh, or are returned.
 */
#include "content/models/kit_shapes.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/body_model.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

/// How deep a shell's turned-in edge sinks below the paint, m.
constexpr float kEdgeSink = 0.012f;
// Counts steps, not points: each shell row has six points from sill to top edge.
constexpr int kShellColumns = 5;

// Both the end shells and planOutline take their lower edge from here, so blades made from the
// outline line up with the bottom of the shell.
float sillS(const BodySurface& surface, Side side) { return surface.sAt(SectionPiece::LowerSide, side, 0.0f); }

/// A strip from each point of `edge` (shell points, proud of the paint) back
/// into the body, facing along `outward`.
void addTurnIn(SurfaceBuilder& out, const std::vector<glm::vec3>& edge, const std::vector<glm::vec3>& sunk,
               const glm::vec3& outward, std::size_t subMesh) {
    // The two rows form a grid one cell wide, so `edge` and `sunk` must match in length and order.
    out.addGridFacing({edge, sunk}, outward, subMesh);
}

}  // namespace

void addEndShell(SurfaceBuilder& out, const BodySurface& surface, End end, float reach, float topY, float offset,
                 std::size_t subMesh) {
    const float tReach = surface.endT(end, reach);
    const float tFace = end == End::Front ? 0.0f : 1.0f;
    std::vector<float> ts = samplesBetween(surface.meshTs(), tFace, tReach);
    if (end == End::Rear) std::reverse(ts.begin(), ts.end());  // from the face's centre line outwards
    for (const Side side : {Side::Left, Side::Right}) {
        std::vector<std::vector<glm::vec3>> shell, sunk;
        glm::vec3 outward(0.0f);
        for (const float t : ts) {
            const float s0 = sillS(surface, side);
            // Looked up afresh for each t, because the s that reaches topY changes round the
            // corner; a single s would let the top edge drift up or down.
            const float s1 = surface.sForHeight(t, side, topY);
            auto& row = shell.emplace_back();
            auto& inside = sunk.emplace_back();
            for (int k = 0; k <= kShellColumns; ++k) {
                const float s = glm::mix(s0, s1, static_cast<float>(k) / kShellColumns);
                row.push_back(surface.offsetPoint(t, s, offset));
                // Uses the same (t, s) as the outer point, so the turned-in strips join matching
                // points and run straight through the paint.
                inside.push_back(surface.offsetPoint(t, s, -kEdgeSink));
                // Only the direction of this sum matters. Adding up the normals gives one overall
                // facing for the grid, which works for both sides although their columns are
                // mirrored.
                outward += surface.normal(t, s);
            }
        }
        out.addGridFacing(shell, outward, subMesh);
        // Turned-in edges: along the top, along the bottom, and across the back end.
        std::vector<glm::vec3> top, topSunk, bottom, bottomSunk;
        for (std::size_t r = 0; r < shell.size(); ++r) {
            top.push_back(shell[r].back());
            topSunk.push_back(sunk[r].back());
            bottom.push_back(shell[r].front());
            bottomSunk.push_back(sunk[r].front());
        }
        addTurnIn(out, top, topSunk, {0.0f, 1.0f, 0.0f}, subMesh);
        addTurnIn(out, bottom, bottomSunk, {0.0f, -1.0f, 0.0f}, subMesh);
        // Points from the second-last row to the last, away from the face, so the closing strip
        // faces the arch side. It needs at least two rows, with the row at `reach` last, which is
        // why the rear samples are reversed above.
        const glm::vec3 along = shell.back().front() - shell[shell.size() - 2].front();
        addTurnIn(out, shell.back(), sunk.back(), along, subMesh);
    }
}

// Each side gets its own grid of two rows by five points. With across.x = 0 both halves start on
// the centre line and read as one patch; a larger value leaves a gap in the middle, as for paired
// intakes.
void addEndPatch(SurfaceBuilder& out, const BodySurface& surface, End end, glm::vec2 across, glm::vec2 height,
                 float offset, std::size_t subMesh) {
    constexpr int kColumns = 4;
    constexpr int kRows = 1;
    for (const Side side : {Side::Left, Side::Right}) {
        std::vector<std::vector<glm::vec3>> grid;
        glm::vec3 outward(0.0f);
        for (int j = 0; j <= kRows; ++j) {
            auto& row = grid.emplace_back();
            const float y = glm::mix(height.x, height.y, static_cast<float>(j) / kRows);
            for (int i = 0; i <= kColumns; ++i) {
                const float t = surface.endT(end, glm::mix(across.x, across.y, static_cast<float>(i) / kColumns));
                // Solving s for each column keeps the patch's edges level at `height` while it
                // bends round the corner.
                const float s = surface.sForHeight(t, side, y);
                row.push_back(surface.offsetPoint(t, s, offset));
                outward += surface.normal(t, s);
            }
        }
        out.addGridFacing(std::move(grid), outward, subMesh);
    }
}

std::vector<glm::vec2> planOutline(const BodySurface& surface, End end, float reach, int steps) {
    std::vector<glm::vec2> outline;
    const auto at = [&](float u, Side side) {
        const glm::vec3 p = surface.point(surface.endT(end, u), sillS(surface, side));
        return glm::vec2(p.x, p.z);
    };
    // The centre point is added once, between the two loops, giving 2 * steps + 1 points. For
    // reach 2 and 5 steps, u goes 2, 1.6, 1.2, 0.8, 0.4, 0 and back up to 2 on the left.
    for (int i = steps; i >= 1; --i) outline.push_back(at(reach * static_cast<float>(i) / steps, Side::Right));
    outline.push_back(at(0.0f, Side::Right));
    for (int i = 1; i <= steps; ++i) outline.push_back(at(reach * static_cast<float>(i) / steps, Side::Left));
    return outline;
}

std::vector<glm::vec2> offsetOutline(const std::vector<glm::vec2>& outline, float distance) {
    std::vector<glm::vec2> moved;
    moved.reserve(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // End points have one neighbour, so they stand in for the missing one. prev and next must
        // still differ, as a zero vector can't be normalized.
        const glm::vec2 prev = outline[i > 0 ? i - 1 : i];
        const glm::vec2 next = outline[i + 1 < outline.size() ? i + 1 : i];
        const glm::vec2 along = glm::normalize(next - prev);
        // For a nose point (0, 2) between (0.4, 1.9) and (-0.4, 1.9), along is (-1, 0) and the
        // normal (0, 1), already outwards. A negative distance therefore moves the point into the
        // body.
        glm::vec2 normal(along.y, -along.x);
        // Outwards is away from the car's middle (x = 0, z = 0).
        if (glm::dot(normal, outline[i]) < 0.0f) normal = -normal;
        moved.push_back(outline[i] + normal * distance);
    }
    return moved;
}

engine::render::Mesh planBand(const std::vector<glm::vec2>& outer, const std::vector<glm::vec2>& inner, float y0, float y1) {
    std::vector<glm::vec2> polygon = outer;
    // The inner outline is walked backwards to close the ring; in forward order the polygon's
    // edges would cross.
    polygon.insert(polygon.end(), inner.rbegin(), inner.rend());
    // The height is passed signed, so y0 has to be the lower one. The matrix below then lifts the
    // sweep to the middle: 0.10 and 0.12 give a band 0.02 thick centred on 0.11.
    engine::render::Mesh band = engine::render::extrudeProfile(polygon, {y1 - y0, 0.0f, 35.0f});
    // Profile (x, z) with the sweep up y: swapping y and z mirrors, which transform() handles.
    const glm::mat4 toPlan(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 1, 0, 0),
                           glm::vec4(0, 0.5f * (y0 + y1), 0, 1));
    engine::render::transform(band, toPlan);
    return band;
}

engine::render::Mesh sidePlate(const std::vector<glm::vec2>& outline, float x0, float x1, float bevel) {
    // The width is signed too, so x0 must be less than x1, whereas sectionBar takes its two ends
    // in either order.
    engine::render::Mesh plate = engine::render::extrudeSideProfile(outline, x1 - x0, {1.0f, bevel, 35.0f});
    engine::render::transform(plate, glm::translate(glm::mat4(1.0f), {0.5f * (x0 + x1), 0.0f, 0.0f}));
    return plate;
}

engine::render::Mesh sectionBar(const std::vector<glm::vec2>& outline, float z0, float z1, float bevel) {
    engine::render::Mesh bar = engine::render::extrudeProfile(outline, {std::abs(z1 - z0), bevel, 35.0f});
    engine::render::transform(bar, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.5f * (z0 + z1)}));
    return bar;
}

std::vector<glm::vec2> airfoil(glm::vec2 front, float chord, float thickness, float angle) {
    // A symmetric section (half thickness along the chord) with a blunt tail.
    static constexpr float kStations[] = {0.0f, 0.04f, 0.12f, 0.3f, 0.55f, 0.8f, 1.0f};
    const auto halfThickness = [&](float x) {
        const float y = 5.0f * thickness *
                        (0.2969f * std::sqrt(x) - 0.126f * x - 0.3516f * x * x + 0.2843f * x * x * x - 0.1015f * x * x * x * x);
        // Works in shares of the chord, so dividing by chord makes the floor a fixed 2.5 mm each
        // side. On a 0.25 m chord that is 0.01, which keeps the tail about 5 mm thick instead of
        // running to a sliver.
        return std::max(y, 0.0025f / chord);
    };
    const float a = glm::radians(angle);
    const auto place = [&](float x, float y) {
        // Leading edge at `front`, chord running back (-z), tail raised by the angle.
        const glm::vec2 local(-x * chord, y * chord);
        // With a chord of 0.2 and 10 degrees, the tail lands about 0.197 behind `front` and 0.035
        // above it.
        return front + glm::vec2(local.x * std::cos(a) + local.y * std::sin(a), -local.x * std::sin(a) + local.y * std::cos(a));
    };
    std::vector<glm::vec2> points;
    for (const float x : kStations) points.push_back(place(x, halfThickness(x)));
    // Returns along the underside from tail to nose and stops before station 0, so the nose isn't
    // doubled: 13 points in one closed loop.
    for (int i = static_cast<int>(std::size(kStations)) - 1; i >= 1; --i) {
        const float x = kStations[i];
        points.push_back(place(x, -halfThickness(x)));
    }
    return points;
}

void addPlate(engine::render::Mesh& out, const BodySurface& surface, End end, float y, glm::vec2 size, float offset,
              std::size_t subMesh) {
    const CarDesign& d = surface.design();
    const float sign = end == End::Front ? 1.0f : -1.0f;
    const float z = (end == End::Front ? d.frontZ : d.rearZ) + sign * offset;
    // Seen from outside the plate's u runs to the viewer's right: -x at the front, +x at the back.
    engine::render::Mesh plate;
    const glm::vec3 normal(0.0f, 0.0f, sign);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const float u = static_cast<float>(i);
            const float v = static_cast<float>(j);
            const glm::vec3 p(-sign * (u - 0.5f) * size.x, y + (v - 0.5f) * size.y, z);
            // Corners are laid out flat and warped one by one, so the plate follows the body's
            // warp while its normals stay straight along z.
            plate.positions.push_back(surface.warp(p));
            plate.normals.push_back(normal);
            plate.uvs.push_back({u, v});
        }
    }
    plate.subMeshes.resize(1);
    // Corners 0 (bottom left as seen), 1 (bottom right), 2 (top left), 3 (top right).
    plate.subMeshes[0].indices = {0, 2, 3, 0, 3, 1};
    engine::render::merge(out, plate, glm::mat4(1.0f), subMesh);
}

void addPipeTip(engine::render::Mesh& out, const glm::vec3& mouth, const glm::vec3& direction, float radius, float length,
                std::size_t metal) {
    const glm::vec3 x = glm::normalize(direction);
    // A near-vertical pipe switches the helper axis to z; with y, removing the part along x would
    // leave almost nothing to normalize.
    const glm::vec3 up = std::abs(x.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 y = glm::normalize(up - x * glm::dot(up, x));
    const glm::vec3 z = glm::cross(x, y);
    // The profile is centred on its length, so stepping back half of it puts the local mouthX
    // exactly on `mouth`.
    const glm::vec3 centre = mouth - x * (0.5f * length);
    const glm::mat4 place(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(centre, 1));
    // Along the pipe's local x: the outside from its hidden end to the mouth, the
    // rolled lip, the inside; a dark disc a little way in closes it.
    const float mouthX = 0.5f * length;
    const float inner = radius - 0.005f;
    engine::render::merge(out,
                          engine::render::lathe({{-mouthX, radius}, {mouthX, radius}, {mouthX, inner}, {mouthX - 0.04f, inner}}, 9, 40.0f),
                          place, metal);
    // The disc sits 0.03 in while the inner wall runs 0.04 in, so they overlap and no gap shows.
    // It stays a separate mesh until painted, otherwise the polished tube would turn black as
    // well.
    engine::render::Mesh inside = engine::render::lathe({{mouthX - 0.03f, inner}, {mouthX - 0.03f, 0.0f}}, 9, 40.0f);
    // Soot-black by vertex colour, so that a pipe is one material.
    engine::render::paint(inside, {0.04f, 0.04f, 0.04f, 1.0f});
    engine::render::merge(out, inside, place, metal);
}

}  // namespace content::models
