#include "content/models/body_model.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/surface_builder.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

/// Bends sharper than this (degrees) stay creased: the sill, the wheel-well edges.
constexpr float kBodyCrease = 50.0f;
/// How far glass and shut lines stand off the paint, m.
constexpr float kGlassOffset = 0.004f;
// In metres, and less than the glass offset, so glass lies in front where the two overlap.
constexpr float kSeamOffset = 0.0015f;
constexpr float kSeamWidth = 0.007f;

// Underside and wheel wells go to the trim sub-mesh; other pieces of the section are painted.
bool isTrim(SectionPiece piece) {
    return piece == SectionPiece::Floor || piece == SectionPiece::WellWall || piece == SectionPiece::WellTop;
}

/// A patch over [t0, t1] × [s0, s1], offset from the body, on the body's own samples.
void addPatch(SurfaceBuilder& out, const BodySurface& surface, float t0, float t1, float s0, float s1, float offset,
              std::size_t subMesh) {
    // Reusing the body's sample positions gives the patch the same facets as the shell beneath.
    // With samples of its own, it could dip below the paint on curved areas. The ends may come in
    // either order, as samplesBetween sorts them.
    const std::vector<float> ts = samplesBetween(surface.meshTs(), t0, t1);
    const std::vector<float> ss = samplesBetween(surface.meshSs(), s0, s1);
    std::vector<std::vector<glm::vec3>> rows;
    for (const float t : ts) {
        auto& row = rows.emplace_back();
        for (const float s : ss) row.push_back(surface.offsetPoint(t, s, offset));
    }
    out.addGrid(rows, subMesh);
}

void addDoorSeams(SurfaceBuilder& out, const BodySurface& surface) {
    for (const float z : surface.design().cabin.doorSeams) {
        // The seam is centred on z, half its width to each side.
        const float t0 = surface.tAtZ(z + kSeamWidth * 0.5f);
        const float t1 = surface.tAtZ(z - kSeamWidth * 0.5f);
        for (const Side side : {Side::Left, Side::Right}) {
            // From the sill up to just under the shoulder.
            const float a = surface.sAt(SectionPiece::LowerSide, side, 0.3f);
            const float b = surface.sAt(SectionPiece::Shoulder, side, 0.1f);
            addPatch(out, surface, t0, t1, std::min(a, b), std::max(a, b), kSeamOffset, kTrimSubMesh);
        }
    }
}

/// Shut lines of the bonnet and the boot: along their sides on top, across
/// the bonnet's foot and across the tail under the lamps.
void addPanelLines(SurfaceBuilder& out, const BodySurface& surface) {
    const CarDesign& d = surface.design();
    for (const Side side : {Side::Left, Side::Right}) {
        const float a = surface.sAt(SectionPiece::TopEdge, side, 0.3f);
        const float b = surface.sAt(SectionPiece::TopEdge, side, 0.38f);
        addPatch(out, surface, surface.endT(End::Front, 1.0f), surface.tAtZ(d.cabin.cowlZ + 0.06f), std::min(a, b), std::max(a, b),
                 kSeamOffset, kTrimSubMesh);
        // A hatch has no separate boot lid, so its side lines are left out.
        if (!d.cabin.hatch) {
            addPatch(out, surface, surface.tAtZ(d.cabin.rearGlassZ - 0.04f), surface.endT(End::Rear, 1.0f), std::min(a, b),
                     std::max(a, b), kSeamOffset, kTrimSubMesh);
        }
    }
    // Uses the same 0.3 position and the same cowl offset as the side lines above, so that the
    // lines meet at the bonnet's rear corners.
    const float across0 = surface.sAt(SectionPiece::TopEdge, Side::Left, 0.3f);
    const float across1 = surface.sAt(SectionPiece::TopEdge, Side::Right, 0.3f);
    addPatch(out, surface, surface.tAtZ(d.cabin.cowlZ + 0.06f + kSeamWidth), surface.tAtZ(d.cabin.cowlZ + 0.06f), across0, across1,
             kSeamOffset, kTrimSubMesh);
    const float y = d.taillight.height.x - 0.03f;
    for (const Side side : {Side::Left, Side::Right}) {
        const float t0 = surface.endT(End::Rear, 0.0f);
        const float t1 = surface.endT(End::Rear, 1.3f);
        // The height is turned into s at one station only, and that s is kept along the whole
        // strip. The line is therefore exactly 3 cm below the lamp's lower height there, and
        // follows the body's section elsewhere.
        const float s0 = surface.sForHeight(surface.endT(End::Rear, 1.0f), side, y);
        const float s1 = surface.sForHeight(surface.endT(End::Rear, 1.0f), side, y + kSeamWidth);
        addPatch(out, surface, t0, t1, std::min(s0, s1), std::max(s0, s1), kSeamOffset, kTrimSubMesh);
    }
}

void addMirrors(SurfaceBuilder& out, const BodySurface& surface) {
    for (const Side side : {Side::Left, Side::Right}) {
        const float sign = side == Side::Left ? -1.0f : 1.0f;
        const glm::vec3 base = doorMirrorMount(surface, side);
        const glm::vec3 head = base + glm::vec3(sign * 0.14f, 0.08f, -0.03f);
        glm::mat4 m = glm::translate(glm::mat4(1.0f), head);
        m = glm::rotate(m, glm::radians(sign * 8.0f), glm::vec3(0, 1, 0));
        out.addMesh(engine::render::makeBox({0.16f, 0.095f, 0.07f}), m, kPaintSubMesh);
        // The arm: out of the door at the window's front corner and up into
        // the housing's underside, so that the mirror is seen held by the
        // door, from outside and from the driver's seat (one box: the car's
        // triangle budget has no room for a separate foot).
        const glm::vec3 armFoot = base - glm::vec3(sign * 0.02f, 0.0f, 0.0f);
        const glm::vec3 armHead = head + glm::vec3(-sign * 0.03f, -0.035f, 0.0f);
        const glm::vec3 along = armHead - armFoot;
        glm::mat4 arm = glm::translate(glm::mat4(1.0f), 0.5f * (armFoot + armHead));
        arm = glm::rotate(arm, std::atan2(along.y, along.x), glm::vec3(0, 0, 1));
        out.addMesh(engine::render::makeBox({glm::length(glm::vec2(along.x, along.y)) + 0.02f, 0.035f, 0.05f}), arm,
                    kTrimSubMesh);
        // The glass, facing back.
        out.addMesh(engine::render::makeBox({0.13f, 0.07f, 0.004f}), m * glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -0.036f}),
                    kTrimSubMesh);
    }
}

}  // namespace

glm::vec3 doorMirrorMount(const BodySurface& surface, Side side) {
    // Far enough back for the window to be tall there, so the mount shows above the dashboard.
    const float t = surface.tAtZ(surface.design().cabin.cowlZ - 0.25f);
    return surface.point(t, surface.sAt(SectionPiece::Glass, side, 0.1f));
}

// Returns the two ends in rising order with the samples strictly between them. Samples 0, 0.25,
// 0.5, 1 from 0.6 to 0.2 give 0.2, 0.25, 0.5, 0.6. `samples` must already be ascending, as it is
// not sorted here.
std::vector<float> samplesBetween(const std::vector<float>& samples, float from, float to) {
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    std::vector<float> out{lo};
    for (const float v : samples) {
        // The margin drops samples that nearly coincide with an end, which would make sliver
        // quads.
        if (v > lo + 1e-5f && v < hi - 1e-5f) out.push_back(v);
    }
    out.push_back(hi);
    return out;
}

engine::render::Mesh buildBody(const BodySurface& surface, const LiveryLayout& layout) {
    SurfaceBuilder out;
    const std::vector<float>& ts = surface.meshTs();
    const std::vector<float>& ss = surface.meshSs();
    std::vector<std::vector<glm::vec3>> grid;
    grid.reserve(ts.size());
    for (const float t : ts) {
        auto& row = grid.emplace_back();
        row.reserve(ss.size());
        for (const float s : ss) row.push_back(surface.point(t, s));
    }
    for (std::size_t r = 0; r + 1 < grid.size(); ++r) {
        for (std::size_t c = 0; c + 1 < ss.size(); ++c) {
            // Asked at the middle of the cell, because its edges can lie on the border between two
            // pieces.
            const SectionPiece piece = surface.pieceAt(0.5f * (ss[c] + ss[c + 1]));
            out.addQuad(grid[r][c], grid[r][c + 1], grid[r + 1][c + 1], grid[r + 1][c],
                        isTrim(piece) ? kTrimSubMesh : kPaintSubMesh);
        }
    }
    addDoorSeams(out, surface);
    addPanelLines(out, surface);
    addMirrors(out, surface);
    // Runs last, since smoothing and the livery UVs need the finished geometry: layout.uv takes
    // each position with its normal.
    return out.build(kBodyCrease, [&](const glm::vec3& p, const glm::vec3& n) { return layout.uv(p, n); });
}

// Everything goes into sub-mesh 0 and no UV function is passed, as glass carries no livery.
engine::render::Mesh buildGlass(const BodySurface& surface) {
    const Greenhouse& cabin = surface.design().cabin;
    SurfaceBuilder out;
    // Across the top between the pillars: windscreen and (unless a hatch) the rear screen.
    const float topFrom = surface.sAt(SectionPiece::TopEdge, Side::Left, 0.85f);
    const float topTo = surface.sAt(SectionPiece::TopEdge, Side::Right, 0.85f);
    // Pulled in by 3 cm at the cowl and 2 cm at the roof, leaving a painted border around the
    // screen.
    addPatch(out, surface, surface.tAtZ(cabin.cowlZ - 0.03f), surface.tAtZ(cabin.roofFrontZ + 0.02f), topFrom, topTo,
             kGlassOffset, 0);
    if (!cabin.hatch) {
        addPatch(out, surface, surface.tAtZ(cabin.roofRearZ - 0.03f), surface.tAtZ(cabin.rearGlassZ + 0.04f), topFrom,
                 topTo, kGlassOffset, 0);
    }
    for (const Side side : {Side::Left, Side::Right}) {
        const float a = surface.sAt(SectionPiece::Glass, side, 0.08f);
        const float b = surface.sAt(SectionPiece::Glass, side, 0.97f);
        for (const glm::vec2& window : cabin.sideWindows) {
            addPatch(out, surface, surface.tAtZ(window.x), surface.tAtZ(window.y), std::min(a, b), std::max(a, b),
                     kGlassOffset, 0);
        }
        // On a hatch the rear glass is made here instead, as one patch per side running to the
        // car's rear end at t = 1.
        if (cabin.hatch) {
            addPatch(out, surface, surface.faceT(End::Rear, 0.86f), 1.0f, std::min(a, b), std::max(a, b), kGlassOffset,
                     0);
        }
    }
    return out.build(40.0f);
}

}  // namespace content::models
