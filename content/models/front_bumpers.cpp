// Front bumpers: a painted shell over the nose with a grille, and each
// variant's aero on top (lip, splitter, canards, rally plate, drag chin).
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/body_kit.hpp"
#include "content/models/kit_shapes.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

constexpr float kShellOffset = 0.014f;
constexpr float kGrilleOffset = 0.018f;

/// u round the nose reached by the bumper: up to just ahead of the front arch.
float bumperReach(const CarDesign& d) {
    const float zBack = d.wheels.frontZ + d.archRadius + 0.06f;
    return 2.0f + std::max(d.frontZ - d.cornerRadius - zBack, 0.0f);
}

/// A blade under the bumper sticking out by `out` metres, `thickness` thick,
/// its top `drop` below the nose's underside.
void addBlade(engine::render::Mesh& solids, const BodySurface& surface, float reach, float out, float thickness,
              float drop) {
    const CarDesign& d = surface.design();
    const std::vector<glm::vec2> outline = planOutline(surface, End::Front, reach, 5);
    const float y = surface.floorY(d.frontZ) - drop;
    engine::render::merge(solids,
                          planBand(offsetOutline(outline, kShellOffset + out), offsetOutline(outline, -0.03f), y - thickness, y),
                          glm::mat4(1.0f), kKitTrim);
}

/// A small fin on each front corner, sticking out sideways and rising towards
/// the back; `height` is its y on the bumper.
void addCanard(engine::render::Mesh& solids, const BodySurface& surface, float u, float height, float span) {
    for (const Side side : {Side::Left, Side::Right}) {
        const float t = surface.endT(End::Front, u);
        const float s = surface.sForHeight(t, side, height);
        const glm::vec3 root = surface.offsetPoint(t, s, kShellOffset);
        glm::vec3 out = surface.normal(t, s);
        out.y = 0.0f;
        out = glm::normalize(out);
        const glm::vec3 back = glm::normalize(glm::cross(out, glm::vec3(0, 1, 0))) * (side == Side::Right ? 1.0f : -1.0f);
        // A triangle in the plane of `out` and `back`, tilted up towards the back by 12 degrees.
        const glm::vec3 up = glm::vec3(0, 1, 0);
        const glm::vec3 tilt = glm::normalize(back + up * 0.21f);
        const std::vector<glm::vec2> fin = {{0.0f, 0.0f}, {0.0f, 0.17f}, {span, 0.05f}};
        engine::render::Mesh plate = engine::render::extrudeProfile(fin, {0.008f, 0.0f, 35.0f});
        const glm::vec3 normal = glm::normalize(glm::cross(tilt, out));
        const glm::mat4 place(glm::vec4(out, 0), glm::vec4(tilt, 0), glm::vec4(normal, 0), glm::vec4(root - tilt * 0.02f, 1));
        engine::render::merge(solids, plate, place, kKitTrim);
    }
}

}  // namespace

void addFrontBumper(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v) {
    const CarDesign& d = surface.design();
    const float reach = bumperReach(d);
    const float floor = surface.floorY(d.frontZ);
    const float top = d.bumperLine;
    addEndShell(out, surface, End::Front, reach, top, kShellOffset, kKitPaint);
    // The grille: wide and low on the stock bumper, taller on the racing ones.
    const bool racing = v.kind != PartKind::FrontStock && v.kind != PartKind::FrontLip;
    const float grilleTop = racing ? top - 0.035f : top - 0.06f;
    addEndPatch(out, surface, End::Front, {0.0f, racing ? 0.7f : 0.55f}, {floor + 0.05f, grilleTop}, kGrilleOffset, kKitTrim);
    addPlate(solids, surface, End::Front, 0.5f * (floor + 0.05f + grilleTop), {0.42f, 0.1f}, kGrilleOffset + 0.004f, kKitPlate);
    switch (v.kind) {
        case PartKind::FrontStock:
            addEndPatch(out, surface, End::Front, {0.78f, 1.05f}, {floor + 0.05f, floor + 0.11f}, kGrilleOffset, kKitTrim);
            break;
        case PartKind::FrontLip: addBlade(solids, surface, 1.9f, 0.045f * v.size, 0.016f, 0.0f); break;
        case PartKind::FrontSplitter: {
            addBlade(solids, surface, 1.7f, 0.11f * v.size, 0.022f, 0.012f);
            // End plates standing on the splitter's outer ends.
            const std::vector<glm::vec2> outline = planOutline(surface, End::Front, 1.7f, 5);
            for (const glm::vec2 end : {outline.front(), outline.back()}) {
                const float x = end.x + (end.x > 0.0f ? 0.02f : -0.02f);
                const float z = d.frontZ + 0.02f;
                const std::vector<glm::vec2> plate = {{z + 0.1f * v.size, floor - 0.034f}, {z + 0.06f, floor + 0.07f},
                                                      {z - 0.12f, floor + 0.07f}, {z - 0.12f, floor - 0.034f}};
                engine::render::merge(solids, sidePlate(plate, x - 0.005f, x + 0.005f), glm::mat4(1.0f), kKitTrim);
            }
            break;
        }
        case PartKind::FrontCanards:
            addBlade(solids, surface, 1.8f, 0.05f * v.size, 0.016f, 0.0f);
            addCanard(solids, surface, 1.35f, floor + 0.09f, 0.09f * v.size);
            addCanard(solids, surface, 1.55f, floor + 0.17f, 0.07f * v.size);
            addEndPatch(out, surface, End::Front, {0.75f, 1.1f}, {floor + 0.04f, top - 0.04f}, kGrilleOffset, kKitTrim);
            break;
        case PartKind::FrontRally: {
            // A bright skid plate under the nose and two lamp pods on the bumper.
            const std::vector<glm::vec2> outline = planOutline(surface, End::Front, 1.6f, 5);
            engine::render::merge(solids, planBand(offsetOutline(outline, 0.03f), offsetOutline(outline, -0.03f), floor - 0.03f, floor - 0.01f),
                                  glm::mat4(1.0f), kKitMetal);
            for (const Side side : {Side::Left, Side::Right}) {
                const float t = surface.endT(End::Front, 0.42f);
                const glm::vec3 at = surface.offsetPoint(t, surface.sForHeight(t, side, top - 0.08f), kShellOffset);
                const glm::mat4 pod = glm::rotate(glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 0, 0.03f)),
                                                  glm::radians(-90.0f), glm::vec3(0, 1, 0));
                engine::render::merge(solids, engine::render::makeCylinder({0.075f * v.size, 0.0f, 0.07f, 16}), pod, kKitMetal);
                engine::render::merge(solids, engine::render::makeCylinder({0.06f * v.size, 0.0f, 0.074f, 16}), pod, kKitTrim);
            }
            break;
        }
        case PartKind::FrontDrag: {
            // A painted chin curtain hanging below the nose, with a black blade under it.
            const std::vector<glm::vec2> outline = planOutline(surface, End::Front, 1.8f, 5);
            out.addMesh(planBand(offsetOutline(outline, kShellOffset + 0.025f), offsetOutline(outline, -0.02f),
                                 floor - 0.07f * v.size, floor + 0.02f),
                        glm::mat4(1.0f), kKitPaint);
            addBlade(solids, surface, 1.8f, 0.06f, 0.014f, 0.07f * v.size);
            break;
        }
        default: break;
    }
}

}  // namespace content::models
