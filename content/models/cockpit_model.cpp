#include "content/models/cockpit_model.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/models/body_model.hpp"
#include "content/models/cockpit_cabin.hpp"
#include "content/models/surface_builder.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr std::size_t kInterior = 0;
constexpr std::size_t kMarks = 1;
/// Vertex colours: they multiply the interior's and the marks' material colours.
constexpr glm::vec4 kDialFaceShade{0.022f, 0.022f, 0.024f, 1.0f};
constexpr glm::vec4 kMarkShade{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRedZoneShade{1.0f, 0.12f, 0.15f, 1.0f};

constexpr float kDialRadius = 0.062f;
constexpr float kWheelRadius = 0.18f;

/// The trims' shades (the interior material is white, so these are the colours).
constexpr glm::vec4 kLiningShade{0.78f, 0.78f, 0.77f, 1.0f};
constexpr glm::vec4 kDoorCardShade{0.42f, 0.42f, 0.43f, 1.0f};
constexpr glm::vec4 kSoftTrimShade{0.25f, 0.25f, 0.26f, 1.0f};
constexpr glm::vec4 kDashTopShade{0.16f, 0.16f, 0.17f, 1.0f};
constexpr glm::vec4 kBlackShade{0.045f, 0.045f, 0.05f, 1.0f};
constexpr glm::vec4 kSeatShade{0.14f, 0.14f, 0.15f, 1.0f};
constexpr glm::vec4 kSeatCentreShade{0.5f, 0.09f, 0.08f, 1.0f};
constexpr glm::vec4 kSteeringWheelShade{0.07f, 0.07f, 0.075f, 1.0f};
/// The mirror's glass is drawn unlit: what it shows is lit by the day, not by the cabin.
constexpr glm::vec4 kMirrorSkyShade{0.72f, 0.78f, 0.86f, 1.0f};
constexpr glm::vec4 kMirrorRoadShade{0.3f, 0.31f, 0.33f, 1.0f};
constexpr glm::vec4 kFreshenerShade{0.12f, 0.52f, 0.2f, 1.0f};
constexpr glm::vec4 kStringShade{0.85f, 0.82f, 0.75f, 1.0f};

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
    CabinTrim cabin;
    SurfaceBuilder bezels;
    SurfaceBuilder dialFaces;
    SurfaceBuilder marks;
    SurfaceBuilder redZones;
};

/// A dial: its face and bezel, a mark every `step` degrees for `marks` marks, and the red zone.
void addDial(CockpitParts& out, const glm::mat4& frame, int marks, float step, float redFrom, float redTo) {
    addArc(out.dialFaces, frame, 0.0f, kDialRadius, 0.0f, 360.0f, 0.0f, 10, 0);
    addArc(out.bezels, frame, kDialRadius, kDialRadius + 0.008f, 0.0f, 360.0f, 0.0f, 10, 0);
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
    const MirrorPlace mirror = mirrorPlace(BodySurface(design));
    // Its string is tied under the housing, left of centre.
    const glm::vec4 knot(-0.3f * mirror.size.x, -0.5f * mirror.size.y - 0.003f, 0.0f, 1.0f);
    layout.freshener = glm::vec3(frameOf(mirror.position, mirror.rotation) * knot);
    return layout;
}

engine::render::Mesh buildCockpit(const BodySurface& surface) {
    const CarDesign& d = surface.design();
    const CockpitSpec& c = d.cockpit;
    const CockpitLayout layout = cockpitLayout(d);
    CockpitParts parts;
    addCabin(parts.cabin, surface, layout.revCounter.y);

    // Rev counter: a mark per 1000 rpm up to 1000 past the redline; speedometer: a mark per 20 km/h to 260.
    const float redFrom = kDialZero + kRevDegreesPer1000 * c.redline / 1000.0f;
    const int revMarks = static_cast<int>(std::ceil(c.redline / 1000.0f)) + 2;
    const float revEnd = kDialZero + kRevDegreesPer1000 * static_cast<float>(revMarks - 1);
    addDial(parts, frameOf(layout.revCounter, layout.dialRotation), revMarks, kRevDegreesPer1000, redFrom, revEnd);
    addDial(parts, frameOf(layout.speedometer, layout.dialRotation), 14, kSpeedDegreesPer20, 0.0f, 0.0f);

    engine::render::Mesh mesh;
    mesh.subMeshes.resize(2);
    const CabinTrim& cabin = parts.cabin;
    const std::pair<const SurfaceBuilder*, glm::vec4> lit[] = {
        {&cabin.lining, kLiningShade},   {&cabin.doorCards, kDoorCardShade}, {&cabin.softTrim, kSoftTrimShade},
        {&cabin.dashTop, kDashTopShade}, {&cabin.black, kBlackShade},        {&parts.bezels, kBlackShade},
        {&cabin.seats, kSeatShade},      {&cabin.seatCentres, kSeatCentreShade}, {&parts.dialFaces, kDialFaceShade},
    };
    for (const auto& [part, shade] : lit) addPainted(mesh, *part, shade, kInterior);
    addPainted(mesh, parts.marks, kMarkShade, kMarks);
    addPainted(mesh, parts.redZones, kRedZoneShade, kMarks);
    addPainted(mesh, cabin.mirrorSky, kMirrorSkyShade, kMarks);
    addPainted(mesh, cabin.mirrorRoad, kMirrorRoadShade, kMarks);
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
    engine::render::Mesh rim;
    engine::render::merge(rim, engine::render::lathe(tube, 16, 80.0f, true), upright, 0);
    // Three spokes (left, right and down as the driver sees it) and the hub.
    for (const float degrees : {90.0f, 270.0f, 180.0f}) {
        const glm::vec3 d = dialDirection(degrees);
        const glm::mat4 spoke = glm::translate(glm::mat4(1.0f), d * (0.5f * kWheelRadius) + glm::vec3(0, -0.01f, 0)) *
                                glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0));
        engine::render::merge(rim, engine::render::makeBox({0.04f, 0.014f, kWheelRadius}), spoke, 0);
    }
    engine::render::merge(rim, engine::render::makeCylinder({0.05f, 0.0f, 0.045f, 10}),
                          glm::translate(glm::mat4(1.0f), {0.0f, -0.01f, 0.0f}) * upright, 0);
    engine::render::paint(rim, kSteeringWheelShade);
    engine::render::Mesh wheel;
    wheel.subMeshes.resize(2);
    engine::render::merge(wheel, rim, glm::mat4(1.0f), 0);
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

engine::render::Mesh buildAirFreshener() {
    // A little pine tree on a string: two tiers over a trunk, a card 3 mm thick.
    const std::vector<glm::vec2> right = {
        {0.007f, -0.1f}, {0.007f, -0.09f}, {0.032f, -0.09f}, {0.013f, -0.058f}, {0.024f, -0.058f}};
    std::vector<glm::vec2> tree(right.begin(), right.end());
    tree.push_back({0.0f, -0.012f});
    for (auto it = right.rbegin(); it != right.rend(); ++it) tree.push_back({-it->x, it->y});
    engine::render::ExtrudeSpec card;
    card.depth = 0.003f;
    engine::render::Mesh tag = engine::render::extrudeProfile(tree, card);
    engine::render::paint(tag, kFreshenerShade);
    engine::render::Mesh string = engine::render::makeBox({0.0015f, 0.05f, 0.0015f});
    engine::render::paint(string, kStringShade);
    engine::render::Mesh freshener;
    engine::render::merge(freshener, string, glm::translate(glm::mat4(1.0f), {0.0f, -0.025f, 0.0f}));
    engine::render::merge(freshener, tag, glm::translate(glm::mat4(1.0f), {0.0f, -0.04f, 0.0f}));
    return freshener;
}

}  // namespace content::models
