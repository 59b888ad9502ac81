/*
 * Builds the showroom's geometry in code from boxes, planes, cylinders and tyres. showroomMesh
 * compares the name with a fixed list and either returns one primitive or calls a helper that
 * merges several, each moved by its own matrix. Nothing is cached, so a repeated name is built
 * anew. Walls, stripe and turntable come out in room coordinates, while props such as the tool
 * chest keep a local frame.
 */
#include "content/garage/showroom_models.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.hpp"

namespace content::garage {
namespace {

using engine::render::Mesh;

glm::mat4 at(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }

/// A cylinder standing on the floor: the builder's runs along X.
Mesh upright(float radius, float innerRadius, float height, int segments = 64) {
    Mesh mesh = engine::render::makeCylinder({radius, innerRadius, height, segments});
    // A quarter turn about Z carries the X axis onto Y. The result is still centred on the origin,
    // so callers lift it themselves.
    engine::render::transform(mesh, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0.0f, 0.0f, 1.0f}));
    return mesh;
}

Mesh floorGlow() {
    Mesh mesh;
    for (float x : {-2.2f, 0.0f, 2.2f}) {
        // The 4 mm lift keeps the strips from flickering against the floor plane at height 0.
        engine::render::merge(mesh, engine::render::makePlane({{0.9f, 9.0f}, {1, 1}, {1.0f, 1.0f}}), at(x, 0.004f, 0.0f));
    }
    return mesh;
}

Mesh walls() {
    Mesh mesh;
    const float t = 0.3f;
    // 26 + 0.6 = 26.6 m, out to the outer faces, so the corners close and the ceiling covers the
    // wall tops.
    const float span = 2.0f * kRoomHalf + 2.0f * t;
    for (float side : {-1.0f, 1.0f}) {
        // A centre half a thickness further out, at 13.15, leaves the inner face exactly at
        // kRoomHalf.
        engine::render::merge(mesh, engine::render::makeBox({span, kRoomHeight, t}), at(0.0f, kRoomHeight / 2, side * (kRoomHalf + t / 2)));
        engine::render::merge(mesh, engine::render::makeBox({t, kRoomHeight, span}), at(side * (kRoomHalf + t / 2), kRoomHeight / 2, 0.0f));
    }
    engine::render::merge(mesh, engine::render::makeBox({span, t, span}), at(0.0f, kRoomHeight + t / 2, 0.0f));
    return mesh;
}

Mesh accentStripe() {
    Mesh mesh;
    const float band = 0.08f;
    // For boxes 0.02 thick, a centre at 12.99 puts the back flush with the wall and the front 2 cm
    // into the room.
    const float inset = kRoomHalf - 0.01f;
    for (float side : {-1.0f, 1.0f}) {
        engine::render::merge(mesh, engine::render::makeBox({2.0f * kRoomHalf, band, 0.02f}), at(0.0f, 2.4f, side * inset));
        engine::render::merge(mesh, engine::render::makeBox({0.02f, band, 2.0f * kRoomHalf}), at(side * inset, 2.4f, 0.0f));
    }
    return mesh;
}

Mesh toolChest() { return engine::render::makeBevelledBox({1.5f, 1.05f, 0.65f}, 0.04f); }

// Shares the chest's origin, so both meshes need the same transform. The chest's front is at z =
// 0.325; the lines reach 0.34 and the handles 0.36.
Mesh toolChestTrim() {
    Mesh mesh;
    for (int drawer = 0; drawer < 5; ++drawer) {
        const float y = -0.35f + 0.17f * static_cast<float>(drawer);
        engine::render::merge(mesh, engine::render::makeBox({1.3f, 0.012f, 0.02f}), at(0.0f, y + 0.07f, 0.33f));
        engine::render::merge(mesh, engine::render::makeBox({0.5f, 0.025f, 0.04f}), at(0.0f, y, 0.34f));
    }
    return mesh;
}

engine::render::TyreSpec stackTyre() {
    engine::render::TyreSpec tyre;
    tyre.outerRadius = 0.34f;
    tyre.rimRadius = 0.21f;
    tyre.width = 0.24f;
    return tyre;
}

/// Four tyres lying flat, the top one a little turned; sub-mesh 0 rubber, 1 the rings.
Mesh tyreStack() {
    Mesh mesh;
    const Mesh tyre = engine::render::makeTyre(stackTyre());
    for (int i = 0; i < 4; ++i) {
        // Laid flat first, then moved. Centres rise 0.245 for a width of 0.24, which leaves 5 mm
        // between tyres, and the first at 0.12 rests on the floor.
        const glm::mat4 place = at(0.02f * static_cast<float>(i % 2), 0.12f + 0.245f * static_cast<float>(i), 0.0f) *
                                glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0.0f, 0.0f, 1.0f});
        engine::render::merge(mesh, tyre, place);
    }
    return mesh;
}

Mesh liftArm() {
    Mesh mesh;
    engine::render::merge(mesh, engine::render::makeBox({0.7f, 0.02f, 0.7f}), at(0.0f, 0.01f, 0.0f));
    // Turned about its own centre before the move, so the near end lands close to the origin and
    // the far one near x = 1.48, z = 0.64.
    engine::render::merge(mesh, engine::render::makeBox({1.6f, 0.1f, 0.16f}), glm::rotate(at(0.75f, 0.55f, 0.3f), glm::radians(-25.0f), {0, 1, 0}));
    engine::render::merge(mesh, engine::render::makeBox({1.6f, 0.1f, 0.16f}), glm::rotate(at(0.75f, 0.55f, -0.3f), glm::radians(25.0f), {0, 1, 0}));
    return mesh;
}

}  // namespace

std::optional<engine::render::Mesh> showroomMesh(std::string_view name) {
    if (name == "Floor") return engine::render::makePlane({{2.0f * kRoomHalf, 2.0f * kRoomHalf}, {1, 1}, {1.0f, 1.0f}});
    if (name == "FloorGlow") return floorGlow();
    if (name == "Turntable") {
        Mesh mesh = upright(kTurntableRadius, 0.0f, kTurntableHeight);
        engine::render::transform(mesh, at(0.0f, kTurntableHeight / 2, 0.0f));
        return mesh;
    }
    if (name == "TurntableRim") {
        // Radii 3.18 to 3.26 sink the ring 2 cm into the platform's edge; its top ends 5 mm above
        // the platform.
        Mesh mesh = upright(kTurntableRadius + 0.06f, kTurntableRadius - 0.02f, 0.03f);
        engine::render::transform(mesh, at(0.0f, kTurntableHeight - 0.01f, 0.0f));
        return mesh;
    }
    if (name == "Walls") return walls();
    if (name == "AccentStripe") return accentStripe();
    if (name == "Softbox") return engine::render::makeBox({7.5f, 0.06f, 0.8f});
    if (name == "WallLight") return engine::render::makeBox({0.12f, 2.6f, 0.05f});
    if (name == "ToolChest") return toolChest();
    if (name == "ToolChestTrim") return toolChestTrim();
    if (name == "TyreStack") return tyreStack();
    if (name == "LiftPost") return engine::render::makeBox({0.28f, 3.6f, 0.28f});
    if (name == "LiftArm") return liftArm();
    return std::nullopt;
}

}  // namespace content::garage
