// Side skirts: painted sills between the wheel arches, deeper and wider on
// the sportier variants, with aero blades on the most extreme one.
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/body_kit.hpp"
#include "content/models/kit_shapes.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

/// A skirt's section on the right side, relative to the sill's lower outer
/// corner: how far it stands out and drops below it, and how high it reaches.
struct SkirtSection {
    float out;
    float drop;
    float rise;
    bool ledge;  ///< a flat black ledge along the bottom
};

SkirtSection sectionOf(const PartVariant& v) {
    switch (v.kind) {
        case PartKind::SkirtStreet: return {0.032f * v.size, 0.035f * v.size, 0.13f, false};
        case PartKind::SkirtWide: return {0.065f * v.size, 0.045f * v.size, 0.16f, true};
        case PartKind::SkirtBlades: return {0.03f, 0.02f, 0.12f, true};
        default: break;
    }
    return {0.018f * v.size, 0.012f, 0.1f, false};
}

}  // namespace

void addSideSkirts(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v) {
    const CarDesign& d = surface.design();
    const float z0 = d.wheels.frontZ - d.archRadius + 0.015f;
    const float z1 = d.wheels.rearZ + d.archRadius - 0.015f;
    const float mid = 0.5f * (z0 + z1);
    const float sill = surface.point(surface.tAtZ(mid), surface.sAt(SectionPiece::LowerSide, Side::Right, 0.0f)).x;
    const float floor = surface.floorY(mid);
    const SkirtSection k = sectionOf(v);
    for (const float sign : {-1.0f, 1.0f}) {
        const auto at = [&](float x, float y) { return glm::vec2(sign * x, y); };
        // Inner points sit inside the body; the outer face leans in towards the top.
        const std::vector<glm::vec2> section = {at(sill - 0.06f, floor - k.drop), at(sill + k.out, floor - k.drop),
                                                at(sill + k.out + 0.004f, floor - k.drop + 0.03f),
                                                at(sill + k.out * 0.4f, floor + k.rise), at(sill - 0.06f, floor + k.rise)};
        out.addMesh(sectionBar(section, z1, z0, 0.006f), glm::mat4(1.0f), kKitPaint);
        if (k.ledge) {
            const std::vector<glm::vec2> ledge = {at(sill - 0.04f, floor - k.drop - 0.012f), at(sill + k.out + 0.02f, floor - k.drop - 0.012f),
                                                  at(sill + k.out + 0.02f, floor - k.drop + 0.002f), at(sill - 0.04f, floor - k.drop + 0.002f)};
            engine::render::merge(solids, sectionBar(ledge, z1 + 0.03f, z0 - 0.03f), glm::mat4(1.0f), kKitTrim);
        }
        if (v.kind == PartKind::SkirtBlades) {
            // Three upright blades on each skirt, leaning back.
            for (int i = 0; i < 3; ++i) {
                const float z = glm::mix(z0, z1, 0.3f + 0.2f * static_cast<float>(i));
                const float x = sign * (sill + k.out + 0.02f);
                const std::vector<glm::vec2> blade = {{z + 0.05f, floor - k.drop}, {z - 0.03f, floor - k.drop},
                                                      {z - 0.09f, floor + 0.15f}, {z - 0.04f, floor + 0.15f}};
                const float inner = sign > 0.0f ? x - 0.022f : x - 0.004f;
                engine::render::merge(solids, sidePlate(blade, inner, inner + 0.026f), glm::mat4(1.0f), kKitTrim);
            }
        }
    }
}

}  // namespace content::models
