#include "content/models/cockpit_cabin.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/models/body_model.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

/// How far the cabin's inner shell sits inside the paint, m.
constexpr float kShellInset = 0.02f;
/// How far the roof lining hangs below the roof's centre line, m.
constexpr float kLiningDrop = 0.05f;
/// How far the rear-view mirror's centre hangs below the glass or roof it is fixed to, m.
constexpr float kMirrorDrop = 0.065f;

glm::mat4 placed(const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::quatFromEuler(euler));
}

/// A box centred at `centre` in `frame`. Square-edged: the cabin must fit the
/// car's triangle budget, and rounded boxes cost ten times as many.
void addBlock(SurfaceBuilder& out, const glm::mat4& frame, const glm::vec3& centre, const glm::vec3& size) {
    out.addMesh(engine::render::makeBox(size), frame * glm::translate(glm::mat4(1.0f), centre));
}

void addBlock(SurfaceBuilder& out, const glm::vec3& centre, const glm::vec3& size) {
    addBlock(out, glm::mat4(1.0f), centre, size);
}

/// A band of the cabin's inner shell: the body's surface over [t0, t1] ×
/// [s0, s1], moved inwards and facing into the cabin.
void addShellBand(SurfaceBuilder& out, const BodySurface& surface, float t0, float t1, float s0, float s1) {
    if (std::abs(t1 - t0) < 1e-5f || std::abs(s1 - s0) < 1e-5f) return;
    std::vector<std::vector<glm::vec3>> rows;
    glm::vec3 inward(0.0f);
    // Every fourth station and every third point round the section are enough
    // for surfaces seen only from inside.
    const std::vector<float> all = samplesBetween(surface.meshTs(), t0, t1);
    std::vector<float> ts;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i % 4 == 0 || i + 1 == all.size()) ts.push_back(all[i]);
    }
    const std::vector<float> across = samplesBetween(surface.meshSs(), std::min(s0, s1), std::max(s0, s1));
    std::vector<float> ss;
    for (std::size_t i = 0; i < across.size(); ++i) {
        if (i % 3 == 0 || i + 1 == across.size()) ss.push_back(across[i]);
    }
    for (const float t : ts) {
        auto& row = rows.emplace_back();
        for (const float s : ss) {
            row.push_back(surface.offsetPoint(t, s, -kShellInset));
            inward -= surface.normal(t, s);
        }
    }
    out.addGridFacing(std::move(rows), inward);
}

/// The black corner panels inside the front of the side windows, where the
/// door mirrors are fixed (body_model.cpp puts their stalks there): from the
/// driver's seat each mirror is seen held by its panel.
void addSails(CabinTrim& out, const BodySurface& surface) {
    for (const Side side : {Side::Left, Side::Right}) {
        const glm::vec3 base = doorMirrorMount(surface, side);
        const float inward = base.x < 0.0f ? 1.0f : -1.0f;
        addBlock(out.black, base + glm::vec3(inward * 0.03f, -0.02f, 0.02f), {0.03f, 0.2f, 0.15f});
    }
}

void addInnerShell(CabinTrim& out, const BodySurface& surface) {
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
        addShellBand(out.doorCards, surface, cowl, back, sill, windowFoot);
        // The A and C pillars beside the screens, and the B pillars between the side windows.
        addShellBand(out.lining, surface, cowl, roofFront, windowHead, pillarEdge);
        if (!cabin.hatch) addShellBand(out.lining, surface, roofRear, back, windowHead, pillarEdge);
        for (std::size_t w = 0; w + 1 < cabin.sideWindows.size(); ++w) {
            addShellBand(out.lining, surface, surface.tAtZ(cabin.sideWindows[w].y),
                         surface.tAtZ(cabin.sideWindows[w + 1].x), windowFoot, windowHead);
        }
    }
    addShellBand(out.lining, surface, roofFront, roofRear, surface.sAt(SectionPiece::TopEdge, Side::Left, 0.0f),
                 surface.sAt(SectionPiece::TopEdge, Side::Right, 0.0f));
    addSails(out, surface);
}

/// The dashboard: a body across the car from the windscreen's foot back to
/// a lip over the driver's knees, the binnacle's hood over the dials, the
/// centre stack with its vents and radio, and the vents at the ends.
void addDashboard(CabinTrim& out, const BodySurface& surface, float dialY) {
    const CarDesign& d = surface.design();
    const CockpitSpec& c = d.cockpit;
    const float cowlZ = d.cabin.cowlZ;
    // Its top meets the foot of the windscreen, hiding the wheels and the engine bay.
    const float dashTop = surface.topY(cowlZ) - 0.02f;
    const float dashHalf = std::min(surface.halfWidth(c.dashZ) - 0.1f, 0.78f);
    const float lipY = dialY + 0.07f;
    const float faceZ = c.dashZ + 0.03f;  // the face stands behind the dials
    const float bottom = dialY - 0.34f;
    const std::vector<glm::vec2> side = {
        {faceZ, bottom},           {cowlZ + 0.12f, bottom},   {cowlZ + 0.12f, dashTop - 0.05f},
        {cowlZ, dashTop},          {faceZ + 0.1f, lipY + 0.02f}, {c.dashZ - 0.06f, lipY},
        {c.dashZ - 0.06f, lipY - 0.04f}, {faceZ, lipY - 0.07f},
    };
    out.dashTop.addMesh(engine::render::extrudeSideProfile(side, 2.0f * dashHalf));
    // The face below the lip in a softer, lighter trim.
    addBlock(out.softTrim, {0.0f, 0.5f * (bottom + 0.03f + lipY - 0.09f), faceZ - 0.006f},
             {2.0f * dashHalf - 0.06f, lipY - 0.09f - bottom - 0.03f, 0.012f});

    // The binnacle: an arch over both dials, open towards the driver, with a plate behind them.
    std::vector<glm::vec2> arch;
    constexpr int kSteps = 4;
    constexpr float kOuter = 0.175f, kInner = 0.155f;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = glm::radians(glm::mix(12.0f, 168.0f, static_cast<float>(i) / kSteps));
        arch.push_back(kOuter * glm::vec2(std::cos(a), std::sin(a)));
    }
    for (int i = kSteps; i >= 0; --i) {
        const float a = glm::radians(glm::mix(12.0f, 168.0f, static_cast<float>(i) / kSteps));
        arch.push_back(kInner * glm::vec2(std::cos(a), std::sin(a)));
    }
    engine::render::ExtrudeSpec deep;
    deep.depth = 0.17f;
    out.dashTop.addMesh(engine::render::extrudeProfile(arch, deep),
                        glm::translate(glm::mat4(1.0f), {c.eye.x, dialY - 0.015f, c.dashZ - 0.01f}));
    addBlock(out.black, {c.eye.x, dialY + 0.03f, c.dashZ + 0.02f}, {0.33f, 0.17f, 0.01f});

    // The centre stack, its two vents and the radio.
    const float stackFront = c.dashZ - 0.05f;
    addBlock(out.softTrim, {0.0f, 0.5f * (bottom - 0.08f + lipY - 0.05f), stackFront + 0.08f},
             {0.3f, lipY - 0.05f - bottom + 0.08f, 0.16f});
    for (const float x : {-0.065f, 0.065f}) {
        addBlock(out.black, {x, lipY - 0.11f, stackFront - 0.002f}, {0.1f, 0.045f, 0.012f});
    }
    addBlock(out.black, {0.0f, lipY - 0.2f, stackFront - 0.002f}, {0.21f, 0.075f, 0.012f});
}

/// The console between the seats with the gear lever.
void addConsole(CabinTrim& out, const CockpitSpec& c, float dialY) {
    const float top = dialY - 0.33f;
    const float back = c.eye.z - 0.3f;
    const float front = c.dashZ - 0.05f;
    addBlock(out.softTrim, {0.0f, top - 0.12f, 0.5f * (back + front)}, {0.22f, 0.24f, front - back});
    const float leverZ = glm::mix(back, front, 0.62f);
    addBlock(out.black, {0.0f, top + 0.08f, leverZ}, {0.02f, 0.15f, 0.02f});
    addBlock(out.black, {0.0f, top + 0.16f, leverZ}, glm::vec3(0.05f));
}

/// A seat at `x`: cushion, a reclined back with a centre panel in colour, and a headrest.
void addSeat(CabinTrim& out, const CockpitSpec& c, float x) {
    const float seatY = c.eye.y - 0.68f;
    const float backHeight = c.eye.y - seatY - 0.08f;
    addBlock(out.seats, {x, seatY, c.eye.z + 0.12f}, {0.5f, 0.12f, 0.52f});
    const glm::mat4 back = placed({x, seatY + 0.05f, c.eye.z - 0.16f}, {-14.0f, 0.0f, 0.0f});
    addBlock(out.seats, back, {0.0f, 0.5f * backHeight, -0.05f}, {0.5f, backHeight, 0.11f});
    addBlock(out.seatCentres, back, {0.0f, 0.45f * backHeight, 0.01f}, {0.3f, 0.66f * backHeight, 0.02f});
    addBlock(out.seats, back, {0.0f, backHeight + 0.1f, -0.04f}, {0.26f, 0.16f, 0.1f});
}

/// The sun visors, folded up against the lining behind the windscreen.
void addVisors(CabinTrim& out, const BodySurface& surface) {
    const CarDesign& d = surface.design();
    const float z = d.cabin.roofFrontZ - 0.1f;
    const float y = surface.topY(z) - kLiningDrop - 0.01f;
    for (const float x : {d.cockpit.eye.x, -d.cockpit.eye.x}) {
        addBlock(out.lining, placed({x, y, z}, {-6.0f, 0.0f, 0.0f}), glm::vec3(0.0f), {0.36f, 0.02f, 0.17f});
    }
}

/// The rear-view mirror: a rounded housing on a stalk from the lining, its
/// glass showing the sky through the rear window above the road behind.
void addMirror(CabinTrim& out, const BodySurface& surface) {
    const MirrorPlace place = mirrorPlace(surface);
    const glm::mat4 frame = placed(place.position, place.rotation);
    const glm::vec3 housing{place.size, 0.03f};
    addBlock(out.black, frame, glm::vec3(0.0f), housing);
    const float liningY = place.position.y + kMirrorDrop - 0.02f;
    const float stalkFoot = place.position.y + 0.5f * housing.y - 0.01f;
    addBlock(out.black, {place.position.x, 0.5f * (stalkFoot + liningY), place.position.z + 0.01f},
             {0.02f, liningY - stalkFoot, 0.02f});
    // The glass, facing the driver (the housing's −Z face).
    const float z = -0.5f * housing.z - 0.0006f;
    const float halfX = 0.5f * housing.x - 0.012f, top = 0.5f * housing.y - 0.01f, foot = -top, horizon = 0.004f;
    const auto pane = [&](SurfaceBuilder& into, float y0, float y1) {
        std::vector<std::vector<glm::vec3>> rows(2);
        for (const float y : {y0, y1}) {
            rows[y == y0 ? 0 : 1] = {glm::vec3(frame * glm::vec4(-halfX, y, z, 1.0f)),
                                     glm::vec3(frame * glm::vec4(halfX, y, z, 1.0f))};
        }
        into.addGridFacing(std::move(rows), glm::vec3(frame * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f)));
    };
    pane(out.mirrorSky, horizon, top);
    pane(out.mirrorRoad, foot, horizon);
}

}  // namespace

MirrorPlace mirrorPlace(const BodySurface& surface) {
    const CarDesign& d = surface.design();
    const glm::vec3 eye = d.cockpit.eye;
    MirrorPlace place{};
    // Fixed to the windscreen 0.54 m ahead of the driver's eye, or under
    // the roof's front edge where the screen is too short for that.
    const float z = std::max(d.cabin.roofFrontZ - 0.08f, eye.z + 0.54f);
    place.position = {0.0f, surface.topY(z) - kMirrorDrop, z - 0.03f};
    // Turned half way towards the driver's eye, so that it shows the rear window.
    const glm::vec3 toEye = eye - place.position;
    place.rotation = {-4.0f, 0.5f * glm::degrees(std::atan2(-toEye.x, -toEye.z)), 0.0f};
    // As tall as its share of the screen between the dashboard and the roof's
    // edge, as the driver sees it: a low, raked screen gets a slimmer mirror.
    const auto elevation = [&](float atZ) { return std::atan2(surface.topY(atZ) - eye.y, atZ - eye.z); };
    const float screen = elevation(d.cabin.roofFrontZ) - elevation(d.cabin.cowlZ);
    const float distance = glm::length(toEye);
    const float height = std::clamp(distance * std::tan(kMirrorShareOfScreen * screen), 0.035f, 0.06f);
    place.size = {3.5f * height, height};
    return place;
}

void addCabin(CabinTrim& out, const BodySurface& surface, float dialY) {
    const CockpitSpec& c = surface.design().cockpit;
    addInnerShell(out, surface);
    addDashboard(out, surface, dialY);
    addConsole(out, c, dialY);
    for (const float x : {c.eye.x, -c.eye.x}) addSeat(out, c, x);
    addVisors(out, surface);
    addMirror(out, surface);
    // Armrests along the door cards.
    for (const float side : {-1.0f, 1.0f}) {
        const float z = c.eye.z + 0.15f;
        addBlock(out.softTrim, {side * (surface.halfWidth(z) - 0.1f), c.eye.y - 0.34f, z}, {0.07f, 0.05f, 0.5f});
    }
}

}  // namespace content::models
