// Road-level models: the asphalt, the paint on it, and the far skyline.
#include <algorithm>
#include <cmath>

#include "content/city/city_models.hpp"
#include "content/city/model_builder.hpp"

namespace content::city {
namespace {

constexpr float kApron = 900.0f;       // m of ground beyond the city, out past the fog
constexpr float kPaintLift = 0.012f;   // m above the asphalt, enough to stay in front of it
constexpr int kRingSegments = 96;

/// Four rectangles that cover `outer` except `hole`.
void addRing(ModelBuilder& builder, const GroundRect& outer, const GroundRect& hole, glm::vec4 colour) {
    addTop(builder, CityMaterial::Asphalt, {{outer.min.x, outer.min.y}, {outer.max.x, hole.min.y}}, 0.0f, colour);
    addTop(builder, CityMaterial::Asphalt, {{outer.min.x, hole.max.y}, {outer.max.x, outer.max.y}}, 0.0f, colour);
    addTop(builder, CityMaterial::Asphalt, {{outer.min.x, hole.min.y}, {hole.min.x, hole.max.y}}, 0.0f, colour);
    addTop(builder, CityMaterial::Asphalt, {{hole.max.x, hole.min.y}, {outer.max.x, hole.max.y}}, 0.0f, colour);
}

}  // namespace

CityModel buildGround(const CityPlan& plan) {
    ModelBuilder builder({CityMaterial::Asphalt});
    // The lot, resurfaced a shade lighter; the streets; the older, darker
    // ground beyond the city.
    addTop(builder, CityMaterial::Asphalt, plan.lot.area, 0.0f, glm::vec4(1.0f));
    addRing(builder, plan.extent, plan.lot.area, glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
    addRing(builder, plan.extent.inset(-kApron), plan.extent, glm::vec4(0.72f, 0.72f, 0.7f, 1.0f));
    return builder.finish();
}

CityModel buildMarkings(const CityPlan& plan) {
    ModelBuilder builder({CityMaterial::PaintWhite, CityMaterial::PaintYellow});
    const auto paint = [&](const Marking& marking) {
        addTop(builder, marking.yellow ? CityMaterial::PaintYellow : CityMaterial::PaintWhite, marking.area, kPaintLift);
    };
    for (const Marking& marking : plan.roadMarkings) paint(marking);
    for (const Marking& marking : plan.lot.markings) paint(marking);
    for (const RingMarking& ring : plan.lot.rings) {
        const float inner = ring.radius - ring.width * 0.5f;
        const float outer = ring.radius + ring.width * 0.5f;
        for (int i = 0; i < kRingSegments; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / kRingSegments;
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / kRingSegments;
            const glm::vec3 c(ring.centre.x, kPaintLift, ring.centre.y);
            const glm::vec3 d0(std::sin(a0), 0.0f, std::cos(a0));
            const glm::vec3 d1(std::sin(a1), 0.0f, std::cos(a1));
            // A thin trapezoid: origin on the inner edge, spanning to the next
            // angle (right) and outwards (up), seen from above.
            const glm::vec3 origin = c + d0 * inner;
            builder.quad(CityMaterial::PaintWhite, origin, c + d1 * inner - origin, d0 * (outer - inner), {0.0f, 0.0f},
                         {1.0f, 1.0f});
        }
    }
    return builder.finish();
}

std::vector<CityMaterial> skylineMaterials(const CityPlan& plan) {
    std::vector<CityMaterial> materials{CityMaterial::Roof};
    for (const SkylineTower& tower : plan.skyline) {
        const CityMaterial facade = facadeMaterial(tower.style);
        if (std::find(materials.begin(), materials.end(), facade) == materials.end()) materials.push_back(facade);
    }
    return materials;
}

CityModel buildSkyline(const CityPlan& plan) {
    ModelBuilder builder(skylineMaterials(plan));
    for (const SkylineTower& tower : plan.skyline) {
        const CityMaterial facade = facadeMaterial(tower.style);
        const float up = tileSize(facade).up;
        addWalls(builder, facade, tower.footprint, 0.0f, tower.height, {0.0f, tower.height / up, kFacadeCells});
        addTop(builder, CityMaterial::Roof, tower.footprint, tower.height);
    }
    return builder.finish();
}

}  // namespace content::city
