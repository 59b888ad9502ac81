// Rear wings and spoilers: ducktails and lips shaped on the deck's edge,
// blades on stands (swan neck, GT, rally), a hatch's roof spoiler, a wicker bill.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/body_kit.hpp"
#include "content/models/kit_shapes.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

/// The deck's centre line from its rear edge forwards: (z, y) points at u =
/// 1 (the tail face's top rim) and on round the end.
std::vector<glm::vec2> deckLine(const BodySurface& surface) {
    std::vector<glm::vec2> line;
    for (const float u : {1.0f, 1.35f, 1.7f, 2.0f, 2.2f, 2.4f, 2.6f}) {
        const glm::vec3 p = surface.point(surface.endT(End::Rear, u), 0.5f);
        line.push_back({p.z, p.y});
    }
    return line;
}

/// Half the deck's width at its rear edge, less a margin.
float deckHalfWidth(const BodySurface& surface) {
    const glm::vec3 edge = surface.point(surface.endT(End::Rear, 1.6f), surface.sAt(SectionPiece::TopEdge, Side::Right, 0.5f));
    return std::abs(edge.x) - 0.02f;
}

/// A kicked-up lip along the deck's rear edge, `height` above it, starting
/// `length` ahead of the edge.
void addDucktail(SurfaceBuilder& out, const BodySurface& surface, float height, float length) {
    const std::vector<glm::vec2> deck = deckLine(surface);  // from the edge forwards
    const glm::vec2 edge = deck.front();
    const float frontY = surface.point(surface.endT(End::Rear, 2.0f + std::max(length - 0.2f, 0.0f)), 0.5f).y;
    std::vector<glm::vec2> outline;
    // Underneath: along the deck from the front back to the edge, sunk so that the deck's crown is covered.
    outline.push_back({edge.x + length, frontY - 0.035f});
    for (auto it = deck.rbegin(); it != deck.rend(); ++it) {
        if (it->x - edge.x < length - 0.02f && it->x > edge.x + 0.02f) outline.push_back({it->x, it->y - 0.035f});
    }
    outline.push_back({edge.x - 0.015f, edge.y - 0.06f});
    // The lip, then its top surface back to the front.
    outline.push_back({edge.x - 0.03f, edge.y + height * 0.8f});
    outline.push_back({edge.x - 0.005f, edge.y + height});
    outline.push_back({edge.x + length * 0.45f, glm::mix(frontY, edge.y, 0.45f) + height * 0.45f});
    outline.push_back({edge.x + length, frontY + 0.004f});
    const float half = deckHalfWidth(surface);
    out.addMesh(sidePlate(outline, -half, half, 0.008f), glm::mat4(1.0f), kKitPaint);
}

/// A blade across the car on stands; `rise` is the blade's height above the
/// deck's edge, `chord` its depth.
void addBlade(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, float rise, float chord,
              float width, bool swanNeck, float plateSize) {
    const std::vector<glm::vec2> deck = deckLine(surface);
    const glm::vec2 edge = deck.front();
    const float half = std::min(0.5f * width, deckHalfWidth(surface) + 0.04f);
    const glm::vec2 leading = {edge.x + 0.6f * chord, edge.y + rise};
    const std::vector<glm::vec2> section = airfoil(leading, chord, 0.14f, 10.0f);
    out.addMesh(sidePlate(section, -half, half), glm::mat4(1.0f), kKitPaint);
    // End plates.
    const float plateTop = leading.y + 0.05f * plateSize;
    const float plateBottom = leading.y - 0.06f * plateSize;
    const std::vector<glm::vec2> plate = {{leading.x + 0.03f, plateBottom + 0.02f}, {leading.x + 0.03f, plateTop},
                                          {leading.x - chord - 0.02f, plateTop + 0.03f}, {leading.x - chord - 0.02f, plateBottom}};
    for (const float sign : {-1.0f, 1.0f}) {
        const float x = sign * (half + 0.004f);
        engine::render::merge(solids, sidePlate(plate, x - 0.004f, x + 0.004f, 0.0f), glm::mat4(1.0f), kKitTrim);
    }
    // The stands, from the deck up to the blade: from below, or hooked over it from above.
    const float standX = std::min(0.42f, half * 0.6f);
    const float footZ = edge.x + (swanNeck ? 0.32f : 0.16f);
    const float footY = std::max(deck[2].y, deck[3].y) - 0.03f;
    std::vector<glm::vec2> stand;
    if (swanNeck) {
        const float top = leading.y + 0.07f;
        stand = {{footZ + 0.06f, footY}, {footZ - 0.02f, footY}, {footZ - 0.06f, top - 0.04f}, {leading.x - 0.45f * chord, top - 0.01f},
                 {leading.x - 0.45f * chord, top + 0.025f}, {footZ - 0.03f, top + 0.02f}, {footZ + 0.02f, top - 0.03f}};
    } else {
        const float blade = leading.y - 0.01f;
        stand = {{footZ + 0.07f, footY}, {footZ - 0.05f, footY}, {leading.x - 0.6f * chord, blade}, {leading.x - 0.15f * chord, blade}};
    }
    for (const float sign : {-1.0f, 1.0f}) {
        const float x = sign * standX;
        engine::render::merge(solids, sidePlate(stand, x - 0.009f, x + 0.009f, 0.003f), glm::mat4(1.0f), kKitTrim);
    }
}

}  // namespace

void addWing(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v) {
    const float size = v.size;
    switch (v.kind) {
        case PartKind::WingDucktail: addDucktail(out, surface, 0.075f * size, 0.38f); break;
        case PartKind::WingLip: addDucktail(out, surface, 0.035f * size, 0.22f); break;
        case PartKind::WingSwanNeck: addBlade(out, solids, surface, 0.3f * size, 0.27f, 1.45f, true, 1.0f); break;
        case PartKind::WingGT: addBlade(out, solids, surface, 0.27f * size, 0.3f * size, 1.6f * size, false, 1.0f); break;
        case PartKind::WingRally: addBlade(out, solids, surface, 0.36f * size, 0.3f, 1.5f, false, 1.8f); break;
        case PartKind::WingWicker: {
            const glm::vec2 edge = deckLine(surface).front();
            const std::vector<glm::vec2> blade = {{edge.x + 0.035f, edge.y - 0.03f}, {edge.x + 0.035f, edge.y + 0.065f * size},
                                                  {edge.x + 0.02f, edge.y + 0.065f * size}, {edge.x + 0.0f, edge.y - 0.03f}};
            const float half = deckHalfWidth(surface);
            engine::render::merge(solids, sidePlate(blade, -half, half, 0.003f), glm::mat4(1.0f), kKitTrim);
            break;
        }
        case PartKind::WingRoof: {
            // Over the hatch's glass from the roof's rear edge.
            const glm::vec3 edge = surface.point(surface.endT(End::Rear, 1.0f), 0.5f);
            const float half = deckHalfWidth(surface) - 0.02f;
            const std::vector<glm::vec2> blade = {{edge.z + 0.22f, edge.y - 0.03f}, {edge.z + 0.22f, edge.y + 0.006f},
                                                  {edge.z - 0.13f * size, edge.y + 0.012f}, {edge.z - 0.15f * size, edge.y - 0.01f},
                                                  {edge.z - 0.02f, edge.y - 0.07f}};
            out.addMesh(sidePlate(blade, -half, half, 0.008f), glm::mat4(1.0f), kKitPaint);
            break;
        }
        default: break;
    }
}

void addMiscPart(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v) {
    const CarDesign& d = surface.design();
    if (v.kind == PartKind::MiscTowStrap) {
        // A strap looped through the front bumper's right-hand side.
        const float t = surface.endT(End::Front, 0.7f);
        const glm::vec3 at = surface.offsetPoint(t, surface.sForHeight(t, Side::Right, surface.floorY(d.frontZ) + 0.1f), 0.02f);
        const glm::mat4 place = glm::rotate(glm::translate(glm::mat4(1.0f), at + glm::vec3(0, -0.045f, 0.01f)), glm::radians(20.0f),
                                            glm::vec3(1, 0, 0));
        engine::render::merge(solids, engine::render::makeBox({0.04f, 0.12f, 0.008f}), place, kKitMetal);
        return;
    }
    if (v.kind == PartKind::MiscRoofScoop) {
        // An intake on the roof, its mouth facing forwards.
        const float z = d.cabin.roofFrontZ - 0.12f;
        const float y = surface.point(surface.tAtZ(z), 0.5f).y;
        const float yBack = surface.point(surface.tAtZ(z - 0.42f), 0.5f).y;
        const std::vector<glm::vec2> scoop = {{z, y - 0.02f}, {z, y + 0.06f}, {z - 0.05f, y + 0.07f}, {z - 0.42f, yBack + 0.005f},
                                              {z - 0.42f, yBack - 0.02f}};
        out.addMesh(sidePlate(scoop, -0.19f, 0.19f, 0.01f), glm::mat4(1.0f), kKitPaint);
        const std::vector<glm::vec2> mouth = {{z + 0.002f, y + 0.005f}, {z + 0.002f, y + 0.05f}, {z - 0.03f, y + 0.05f}, {z - 0.03f, y + 0.005f}};
        engine::render::merge(solids, sidePlate(mouth, -0.16f, 0.16f), glm::mat4(1.0f), kKitTrim);
    }
}

}  // namespace content::models
