// Rear bumpers (a painted shell over the tail with a black lower panel, and
// diffusers or a valance) and the exhausts.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/body_kit.hpp"
#include "content/models/kit_shapes.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

constexpr float kShellOffset = 0.014f;
constexpr float kPanelOffset = 0.018f;

/// y of the rear bumper's top: a little above the front one.
float rearBumperLine(const CarDesign& d) { return d.bumperLine + 0.05f; }

/// u round the tail reached by the bumper: up to just behind the rear arch.
float bumperReach(const CarDesign& d) {
    const float zFront = d.wheels.rearZ - d.archRadius - 0.06f;
    return 2.0f + std::max(zFront - (d.rearZ + d.cornerRadius), 0.0f);
}

/// Vertical fins under the tail at the given x, `depth` tall, reaching
/// `length` forwards from just behind the bumper.
void addStrakes(engine::render::Mesh& solids, const BodySurface& surface, const std::vector<float>& xs, float depth,
                float length) {
    const CarDesign& d = surface.design();
    const float floor = surface.floorY(d.rearZ);
    const float z = d.rearZ - 0.02f;
    for (const float x : xs) {
        const std::vector<glm::vec2> fin = {{z, floor - 0.01f}, {z + length, floor - 0.01f}, {z + length, floor + 0.02f},
                                            {z, floor + depth}};
        engine::render::merge(solids, sidePlate(fin, x - 0.006f, x + 0.006f), glm::mat4(1.0f), kKitTrim);
    }
}

/// The exhausts' mouths sit this far behind the tail, at this height above its underside.
constexpr float kTipOut = 0.04f;
constexpr float kTipHeight = 0.09f;

void addRearTips(engine::render::Mesh& solids, const BodySurface& surface, const std::vector<float>& xs, float radius) {
    const CarDesign& d = surface.design();
    const float y = surface.floorY(d.rearZ) + kTipHeight;
    for (const float x : xs) addPipeTip(solids, {x, y, d.rearZ - kTipOut}, {0, 0, -1}, radius, 0.22f, kKitMetal);
}

}  // namespace

void addRearBumper(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v) {
    const CarDesign& d = surface.design();
    const float floor = surface.floorY(d.rearZ);
    const float top = rearBumperLine(d);
    addEndShell(out, surface, End::Rear, bumperReach(d), top, kShellOffset, kKitPaint);
    // The black lower panel the exhausts come through; the plate recess above it.
    const float panelTop = floor + (v.kind == PartKind::RearStock ? 0.1f : 0.14f);
    addEndPatch(out, surface, End::Rear, {0.0f, 0.85f}, {floor + 0.02f, panelTop}, kPanelOffset, kKitTrim);
    // A low bumper leaves the exhausts no room under the plate: it goes up on the tail.
    const float plateY = top - floor < 0.28f ? top + 0.08f : top - 0.09f;
    addEndPatch(out, surface, End::Rear, {0.0f, 0.2f}, {plateY - 0.06f, plateY + 0.06f}, kPanelOffset, kKitTrim);
    addPlate(solids, surface, End::Rear, plateY, {0.4f, 0.1f}, kPanelOffset + 0.004f, kKitPlate);
    switch (v.kind) {
        case PartKind::RearDiffuser: addStrakes(solids, surface, {-0.45f, -0.15f, 0.15f, 0.45f}, 0.11f * v.size, 0.4f); break;
        case PartKind::RearTrack: {
            addStrakes(solids, surface, {-0.6f, -0.36f, -0.12f, 0.12f, 0.36f, 0.6f}, 0.16f * v.size, 0.55f);
            // A tow hook on the right of the panel.
            const glm::vec3 hook(0.55f, floor + 0.06f, d.rearZ - 0.03f);
            engine::render::merge(solids, engine::render::makeCylinder({0.028f, 0.018f, 0.012f, 12}),
                                  glm::translate(glm::mat4(1.0f), hook + glm::vec3(0, 0, -0.03f)) *
                                      glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1)),
                                  kKitMetal);
            break;
        }
        case PartKind::RearValance: {
            // A painted valance dropping below the tail, edged in black.
            const std::vector<glm::vec2> outline = planOutline(surface, End::Rear, 1.7f, 5);
            out.addMesh(planBand(offsetOutline(outline, kShellOffset + 0.02f), offsetOutline(outline, -0.02f),
                                 floor - 0.06f * v.size, floor + 0.03f),
                        glm::mat4(1.0f), kKitPaint);
            engine::render::merge(solids,
                                  planBand(offsetOutline(outline, kShellOffset + 0.03f), offsetOutline(outline, -0.02f),
                                           floor - 0.06f * v.size - 0.012f, floor - 0.06f * v.size),
                                  glm::mat4(1.0f), kKitTrim);
            break;
        }
        default: break;
    }
}

void addExhaust(SurfaceBuilder&, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v) {
    const CarDesign& d = surface.design();
    const float size = v.size;
    switch (v.kind) {
        case PartKind::ExhaustSingle: addRearTips(solids, surface, {0.3f}, 0.045f * size); break;
        case PartKind::ExhaustTwin: addRearTips(solids, surface, {0.22f, 0.38f}, 0.04f * size); break;
        case PartKind::ExhaustQuad: addRearTips(solids, surface, {-0.38f, -0.24f, 0.24f, 0.38f}, 0.037f * size); break;
        case PartKind::ExhaustCentre: addRearTips(solids, surface, {-0.075f, 0.075f}, 0.05f * size); break;
        case PartKind::ExhaustSideExit: {
            // Two short pipes out of the right sill, ahead of the rear wheel.
            const float z = d.wheels.rearZ + d.archRadius + 0.16f;
            const float y = surface.floorY(z) + 0.05f;
            const float x = surface.halfWidth(z) - 0.04f;
            for (const float dz : {0.0f, 0.11f}) {
                addPipeTip(solids, {x + 0.03f, y, z + dz}, glm::normalize(glm::vec3(1.0f, -0.15f, -0.2f)), 0.036f * size, 0.2f,
                           kKitMetal);
            }
            break;
        }
        case PartKind::ExhaustSidePipes: {
            // Long polished pipes along both sills, ending before the rear wheels.
            const float z0 = d.wheels.frontZ - d.archRadius - 0.02f;
            const float z1 = d.wheels.rearZ + d.archRadius + 0.1f;
            for (const float sign : {-1.0f, 1.0f}) {
                const float x = sign * (surface.halfWidth(0.5f * (z0 + z1)) - 0.02f);
                const float y = surface.floorY(0.5f * (z0 + z1)) + 0.02f;
                addPipeTip(solids, {x, y, z1}, {0, 0, -1}, 0.045f * size, z0 - z1, kKitMetal);
            }
            break;
        }
        default: break;
    }
}

}  // namespace content::models
