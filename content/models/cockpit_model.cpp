#include "content/models/cockpit_model.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/models/body_model.hpp"
#include "content/models/surface_builder.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr std::size_t kInterior = 0;
constexpr std::size_t kMarks = 1;
/// Vertex colours: they multiply the interior's and the marks' material colours.
constexpr glm::vec4 kDialFaceShade{0.25f, 0.25f, 0.27f, 1.0f};
constexpr glm::vec4 kMarkShade{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRedZoneShade{1.0f, 0.12f, 0.15f, 1.0f};

constexpr float kDialRadius = 0.062f;
constexpr float kWheelRadius = 0.18f;
/// How far the cabin's inner shell sits inside the paint, m.
constexpr float kShellInset = 0.02f;

/// Pitch (degrees, about x) that stands a part's local Y up towards `towards` from `from`.
float pitchTowards(const glm::vec3& from, const glm::vec3& towards) {
    const glm::vec3 d = glm::normalize(towards - from);
    // Rotating Y about X by phi gives (0, cos phi, sin phi).
    return glm::degrees(std::atan2(d.z, d.y));
}

glm::mat4 frameOf(const glm::vec3& position, const glm::vec3& euler) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::quatFromEuler(euler));
}

/// Direction in a dial's face (its local XZ plane) at `degrees` clockwise
/// from its top (+Z), as the driver sees it.
glm::vec3 dialDirection(float degrees) {
    const float a = glm::radians(degrees);
    return {std::sin(a), 0.0f, std::cos(a)};
}

/// A flat ring sector in a dial's face between two radii, angles in degrees
/// clockwise from the top, at height y above the face; facing +Y.
void addArc(SurfaceBuilder& out, const glm::mat4& frame, float r0, float r1, float from, float to, float y, int steps,
            std::size_t subMesh) {
    std::vector<std::vector<glm::vec3>> rows(2);
    for (int i = 0; i <= steps; ++i) {
        const glm::vec3 d = dialDirection(glm::mix(from, to, static_cast<float>(i) / steps));
        rows[0].push_back(glm::vec3(frame * glm::vec4(d * r0 + glm::vec3(0, y, 0), 1.0f)));
        rows[1].push_back(glm::vec3(frame * glm::vec4(d * r1 + glm::vec3(0, y, 0), 1.0f)));
    }
    out.addGridFacing(std::move(rows), glm::vec3(frame * glm::vec4(0, 1, 0, 0)), subMesh);
}

/// The parts of the cockpit, kept apart until they are painted.
struct CockpitParts {
    SurfaceBuilder interior;
    SurfaceBuilder dialFaces;
    SurfaceBuilder marks;
    SurfaceBuilder redZones;
};

/// A dial: its face and bezel, a mark every `step` degrees for `marks` marks, and the red zone.
void addDial(CockpitParts& out, const glm::mat4& frame, int marks, float step, float redFrom, float redTo) {
    addArc(out.dialFaces, frame, 0.0f, kDialRadius, 0.0f, 360.0f, 0.0f, 16, 0);
    addArc(out.interior, frame, kDialRadius, kDialRadius + 0.008f, 0.0f, 360.0f, 0.0f, 16, kInterior);
    for (int i = 0; i < marks; ++i) {
        const float a = kDialZero + step * static_cast<float>(i);
        const float width = 1.6f;
        addArc(out.marks, frame, kDialRadius * 0.78f, kDialRadius * 0.96f, a - width, a + width, 0.001f, 1, 0);
    }
    if (redTo > redFrom) addArc(out.redZones, frame, kDialRadius * 0.86f, kDialRadius * 0.97f, redFrom, redTo, 0.0008f, 6, 0);
}

/// Adds a part, painted in one shade, to `mesh`'s sub-mesh.
void addPainted(engine::render::Mesh& mesh, const SurfaceBuilder& part, const glm::vec4& shade, std::size_t subMesh) {
    if (part.empty()) return;
    engine::render::Mesh painted = part.build(40.0f);
    engine::render::paint(painted, shade);
    engine::render::merge(mesh, painted, glm::mat4(1.0f), subMesh);
}

void addBox(SurfaceBuilder& out, const glm::vec3& centre, const glm::vec3& size, const glm::mat4& turn = glm::mat4(1.0f)) {
    out.addMesh(engine::render::makeBox(size), glm::translate(glm::mat4(1.0f), centre) * turn, kInterior);
}

/// A band of the cabin's inner shell: the body's surface over [t0, t1] ×
/// [s0, s1], moved inwards and facing into the cabin.
void addShellBand(SurfaceBuilder& out, const BodySurface& surface, float t0, float t1, float s0, float s1) {
    if (std::abs(t1 - t0) < 1e-5f || std::abs(s1 - s0) < 1e-5f) return;
    std::vector<std::vector<glm::vec3>> rows;
    glm::vec3 inward(0.0f);
    // Every other station of the body is enough for surfaces seen only from inside.
    std::vector<float> ts = samplesBetween(surface.meshTs(), t0, t1);
    for (std::size_t i = 1; i + 1 < ts.size(); ++i) ts.erase(ts.begin() + static_cast<long>(i));
    for (const float t : ts) {
        auto& row = rows.emplace_back();
        for (const float s : samplesBetween(surface.meshSs(), s0, s1)) {
            row.push_back(surface.offsetPoint(t, s, -kShellInset));
            inward -= surface.normal(t, s);
        }
    }
    out.addGridFacing(std::move(rows), inward, kInterior);
}

void addInnerShell(SurfaceBuilder& out, const BodySurface& surface) {
    const Greenhouse& cabin = surface.design().cabin;
    const float cowl = surface.tAtZ(cabin.cowlZ);
    const float roofFront = surface.tAtZ(cabin.roofFrontZ + 0.02f);
    const float roofRear = surface.tAtZ(cabin.roofRearZ - 0.03f);
    const float back = cabin.hatch ? surface.endT(End::Rear, 1.2f) : surface.tAtZ(cabin.rearGlassZ);
    for (const Side side : {Side::Left, Side::Right}) {
        const float sill = surface.sAt(SectionPiece::LowerSide, side, 0.0f);
        const float windowFoot = surface.sAt(SectionPiece::Glass, side, 0.08f);
        const float windowHead = surface.sAt(SectionPiece::Glass, side, 0.97f);
        const float pillarEdge = surface.sAt(SectionPiece::TopEdge, side, 0.85f);
        // Door cards below the windows, the A and C pillars beside the screens.
        addShellBand(out, surface, cowl, back, std::min(sill, windowFoot), std::max(sill, windowFoot));
        addShellBand(out, surface, cowl, roofFront, std::min(windowHead, pillarEdge), std::max(windowHead, pillarEdge));
        if (!cabin.hatch) {
            addShellBand(out, surface, roofRear, back, std::min(windowHead, pillarEdge), std::max(windowHead, pillarEdge));
        }
        // B pillars between the side windows.
        for (std::size_t w = 0; w + 1 < cabin.sideWindows.size(); ++w) {
            addShellBand(out, surface, surface.tAtZ(cabin.sideWindows[w].y), surface.tAtZ(cabin.sideWindows[w + 1].x),
                         std::min(windowFoot, windowHead), std::max(windowFoot, windowHead));
        }
    }
    // The roof lining.
    addShellBand(out, surface, roofFront, roofRear, surface.sAt(SectionPiece::TopEdge, Side::Left, 0.0f),
                 surface.sAt(SectionPiece::TopEdge, Side::Right, 0.0f));
}

}  // namespace

CockpitLayout cockpitLayout(const CarDesign& design) {
    const CockpitSpec& c = design.cockpit;
    CockpitLayout layout{};
    layout.eye = c.eye;
    layout.column = c.eye + glm::vec3(0.0f, -0.26f, c.wheelDistance);
    // The wheel leans back at the top: its face looks 22 degrees above the horizontal, at the driver's chest.
    layout.columnRotation = {-68.0f, 0.0f, 0.0f};
    const float dialY = c.eye.y - 0.2f;
    layout.revCounter = {c.eye.x + 0.075f, dialY, c.dashZ - 0.012f};
    layout.speedometer = {c.eye.x - 0.075f, dialY, c.dashZ - 0.012f};
    layout.dialRotation = {pitchTowards(layout.revCounter, c.eye), 0.0f, 0.0f};
    return layout;
}

engine::render::Mesh buildCockpit(const BodySurface& surface) {
    const CarDesign& d = surface.design();
    const CockpitSpec& c = d.cockpit;
    const CockpitLayout layout = cockpitLayout(d);
    CockpitParts parts;
    SurfaceBuilder& out = parts.interior;
    addInnerShell(out, surface);

    // Dashboard across the car under the windscreen, with a hood over the dials.
    // Its top meets the foot of the windscreen, hiding the wheels and the engine bay.
    const float dashTop = surface.topY(d.cabin.cowlZ) - 0.02f;
    const float dashHalf = std::min(surface.halfWidth(c.dashZ) - 0.12f, 0.75f);
    const float dashDepth = std::max(d.cabin.cowlZ - c.dashZ, 0.15f);
    addBox(out, {0.0f, 0.5f * (dashTop + 0.52f), c.dashZ + 0.5f * dashDepth}, {2.0f * dashHalf, dashTop - 0.52f, dashDepth});
    addBox(out, {c.eye.x, layout.revCounter.y + 0.045f, c.dashZ + 0.03f}, {0.36f, 0.035f, 0.16f});
    // Centre console and the two seats (base and backrest).
    addBox(out, {0.0f, 0.45f, 0.5f * (c.eye.z + c.dashZ)}, {0.22f, 0.24f, c.dashZ - c.eye.z});
    for (const float x : {c.eye.x, -c.eye.x}) {
        addBox(out, {x, 0.36f, c.eye.z + 0.12f}, {0.48f, 0.12f, 0.5f});
        const glm::mat4 recline = glm::rotate(glm::mat4(1.0f), glm::radians(-14.0f), glm::vec3(1, 0, 0));
        addBox(out, {x, 0.5f * (0.42f + c.eye.y + 0.02f), c.eye.z - 0.18f}, {0.5f, c.eye.y + 0.02f - 0.42f, 0.1f}, recline);
    }

    // Rev counter: a mark per 1000 rpm up to 1000 past the redline; speedometer: a mark per 20 km/h to 260.
    const float redFrom = kDialZero + kRevDegreesPer1000 * c.redline / 1000.0f;
    const int revMarks = static_cast<int>(std::ceil(c.redline / 1000.0f)) + 2;
    const float revEnd = kDialZero + kRevDegreesPer1000 * static_cast<float>(revMarks - 1);
    addDial(parts, frameOf(layout.revCounter, layout.dialRotation), revMarks, kRevDegreesPer1000, redFrom, revEnd);
    addDial(parts, frameOf(layout.speedometer, layout.dialRotation), 14, kSpeedDegreesPer20, 0.0f, 0.0f);
    engine::render::Mesh mesh = out.build(40.0f);
    mesh.subMeshes.resize(2);
    addPainted(mesh, parts.dialFaces, kDialFaceShade, kInterior);
    addPainted(mesh, parts.marks, kMarkShade, kMarks);
    addPainted(mesh, parts.redZones, kRedZoneShade, kMarks);
    return mesh;
}

engine::render::Mesh buildSteeringWheel() {
    // The rim: a ring round local Y (a lathe round X, turned so X becomes Y).
    std::vector<glm::vec2> tube;
    for (int i = 0; i < 4; ++i) {
        const float a = -kTau * (static_cast<float>(i) + 0.5f) / 4.0f;  // clockwise: faces outwards
        tube.push_back(glm::vec2(0.0f, kWheelRadius) + 0.016f * glm::vec2(std::cos(a), std::sin(a)));
    }
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    engine::render::Mesh wheel;
    wheel.subMeshes.resize(2);
    engine::render::merge(wheel, engine::render::lathe(tube, 16, 80.0f, true), upright, 0);
    // Three spokes (left, right and down as the driver sees it) and the hub.
    for (const float degrees : {90.0f, 270.0f, 180.0f}) {
        const glm::vec3 d = dialDirection(degrees);
        const glm::mat4 spoke = glm::translate(glm::mat4(1.0f), d * (0.5f * kWheelRadius) + glm::vec3(0, -0.01f, 0)) *
                                glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0));
        engine::render::merge(wheel, engine::render::makeBox({0.04f, 0.014f, kWheelRadius}), spoke, 0);
    }
    engine::render::merge(wheel, engine::render::makeCylinder({0.05f, 0.0f, 0.045f, 10}),
                          glm::translate(glm::mat4(1.0f), {0.0f, -0.01f, 0.0f}) * upright, 0);
    engine::render::merge(wheel, engine::render::makeCylinder({0.022f, 0.0f, 0.004f, 8}),
                          glm::translate(glm::mat4(1.0f), {0.0f, 0.014f, 0.0f}) * upright, 1);
    return wheel;
}

engine::render::Mesh buildNeedle() {
    // A thin wedge from the pivot to the tip at the dial's zero, over a round cap.
    SurfaceBuilder out;
    const glm::vec3 along = dialDirection(kDialZero);
    const glm::vec3 across(along.z, 0.0f, -along.x);
    const glm::vec3 lift(0.0f, 0.004f, 0.0f);
    const glm::vec3 tip = along * (kDialRadius * 0.92f) + lift;
    const glm::vec3 tail = -along * 0.012f + lift;
    std::vector<std::vector<glm::vec3>> rows = {{tail - across * 0.003f, tip - across * 0.0008f},
                                                {tail + across * 0.003f, tip + across * 0.0008f}};
    out.addGridFacing(std::move(rows), {0, 1, 0}, 0);
    std::vector<std::vector<glm::vec3>> cap(2);
    for (int i = 0; i <= 10; ++i) {
        const glm::vec3 d = dialDirection(36.0f * static_cast<float>(i));
        cap[0].push_back(lift * 1.5f);
        cap[1].push_back(d * 0.008f + lift * 1.5f);
    }
    out.addGridFacing(std::move(cap), {0, 1, 0}, 0);
    return out.build(30.0f);
}

}  // namespace content::models
