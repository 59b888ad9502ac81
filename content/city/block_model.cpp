// A block's mesh: kerb stones round the edge, the paved top, planted beds,
// and every building with its shop floor, upper floors, setbacks, parapet
// and roof plant.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "content/city/city_models.hpp"
#include "content/city/model_builder.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::city {
namespace {

constexpr float kKerbWidth = 0.3f;     // m of kerb stone along the road edge
constexpr float kBedHeight = 0.1f;     // m a planted bed stands above the pavement
constexpr float kGroundFloor = 4.5f;   // m, as in city_buildings.cpp
constexpr float kParapetHeight = 1.0f; // m
constexpr float kParapetWidth = 0.3f;  // m

void addKerbsAndPaving(ModelBuilder& builder, const CityBlock& block, float kerbHeight) {
    const GroundRect& a = block.area;
    const float w = kKerbWidth;
    const GroundRect strips[] = {
        {{a.min.x, a.min.y}, {a.max.x, a.min.y + w}},
        {{a.min.x, a.max.y - w}, {a.max.x, a.max.y}},
        {{a.min.x, a.min.y + w}, {a.min.x + w, a.max.y - w}},
        {{a.max.x - w, a.min.y + w}, {a.max.x, a.max.y - w}},
    };
    for (const GroundRect& strip : strips) addTop(builder, CityMaterial::Kerb, strip, kerbHeight);
    // Only the kerb's road face shows; its other faces are inside the block.
    addWalls(builder, CityMaterial::Kerb, a, 0.0f, kerbHeight, {0.0f, kerbHeight / tileSize(CityMaterial::Kerb).up, 1});
    addTop(builder, CityMaterial::Pavement, a.inset(w), kerbHeight);
    for (const GroundRect& lawn : block.lawns) {
        addWalls(builder, CityMaterial::Kerb, lawn, kerbHeight, kerbHeight + kBedHeight, {0.0f, 0.05f, 1});
        addTop(builder, CityMaterial::Grass, lawn, kerbHeight + kBedHeight);
    }
}

void addRoofDetail(ModelBuilder& builder, const RoofDetail& detail) {
    const GroundRect base{{detail.centre.x - detail.size.x * 0.5f, detail.centre.z - detail.size.z * 0.5f},
                          {detail.centre.x + detail.size.x * 0.5f, detail.centre.z + detail.size.z * 0.5f}};
    const float y0 = detail.centre.y, y1 = detail.centre.y + detail.size.y;
    switch (detail.kind) {
        case RoofDetail::Kind::Plant:
        case RoofDetail::Kind::Antenna: addSolid(builder, CityMaterial::Metal, base, y0, y1); break;
        case RoofDetail::Kind::StairHouse: addSolid(builder, CityMaterial::Roof, base, y0, y1, glm::vec4(0.85f, 0.85f, 0.85f, 1.0f)); break;
        case RoofDetail::Kind::Tank: {
            const engine::render::Mesh tank = engine::render::makeCylinder({detail.size.x * 0.5f, 0.0f, detail.size.y, 12});
            // The cylinder lies along X; stand it up on the roof.
            const glm::mat4 at = glm::rotate(glm::translate(glm::mat4(1.0f), detail.centre + glm::vec3(0.0f, detail.size.y * 0.5f, 0.0f)),
                                             glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
            builder.part(CityMaterial::Roof, tank, at, glm::vec4(0.75f, 0.62f, 0.5f, 1.0f));
            break;
        }
    }
}

void addParapet(ModelBuilder& builder, const BuildingTier& top) {
    const GroundRect& f = top.footprint;
    const float w = kParapetWidth;
    const GroundRect walls[] = {
        {{f.min.x, f.min.y}, {f.max.x, f.min.y + w}},
        {{f.min.x, f.max.y - w}, {f.max.x, f.max.y}},
        {{f.min.x, f.min.y + w}, {f.min.x + w, f.max.y - w}},
        {{f.max.x - w, f.min.y + w}, {f.max.x, f.max.y - w}},
    };
    for (const GroundRect& wall : walls) addSolid(builder, CityMaterial::Roof, wall, top.top, top.top + kParapetHeight);
}

void addBuilding(ModelBuilder& builder, const Building& building) {
    const CityMaterial facade = facadeMaterial(building.style);
    const float floorsPerTile = tileSize(facade).up;
    const glm::vec4 tint(building.tint, 1.0f);
    // Facade v counts floors from the top of the shop floor, so that setback
    // tiers keep the window rows of the tier below.
    const auto v = [&](float y) { return (y - kGroundFloor) / floorsPerTile; };
    for (std::size_t i = 0; i < building.tiers.size(); ++i) {
        const BuildingTier& tier = building.tiers[i];
        float upperFrom = tier.base;
        if (i == 0) {
            if (building.shopFront) {
                addWalls(builder, CityMaterial::ShopFront, tier.footprint, 0.0f, kGroundFloor, {0.0f, 1.0f, kShopsPerTile});
            } else {
                // A plain ground floor: one row of windows, a little taller.
                addWalls(builder, facade, tier.footprint, 0.0f, kGroundFloor,
                         {-1.0f / kFacadeCells, 0.0f, kFacadeCells}, tint);
            }
            upperFrom = kGroundFloor;
        }
        addWalls(builder, facade, tier.footprint, upperFrom, tier.top, {v(upperFrom), v(tier.top), kFacadeCells}, tint);
        addTop(builder, CityMaterial::Roof, tier.footprint, tier.top);
    }
    if (building.parapet) addParapet(builder, building.tiers.back());
    for (const RoofDetail& detail : building.roof) addRoofDetail(builder, detail);
}

}  // namespace

std::vector<CityMaterial> blockMaterials(const CityBlock& block) {
    std::vector<CityMaterial> materials{CityMaterial::Kerb, CityMaterial::Pavement};
    const auto use = [&](CityMaterial m) {
        if (std::find(materials.begin(), materials.end(), m) == materials.end()) materials.push_back(m);
    };
    if (!block.lawns.empty()) use(CityMaterial::Grass);
    for (const Building& building : block.buildings) {
        use(CityMaterial::Roof);
        use(facadeMaterial(building.style));
        if (building.shopFront) use(CityMaterial::ShopFront);
        for (const RoofDetail& detail : building.roof) {
            if (detail.kind == RoofDetail::Kind::Plant || detail.kind == RoofDetail::Kind::Antenna) use(CityMaterial::Metal);
        }
    }
    return materials;
}

CityModel buildBlock(const CityPlan& plan, const CityBlock& block) {
    ModelBuilder builder(blockMaterials(block));
    addKerbsAndPaving(builder, block, plan.streets.kerbHeight);
    for (const Building& building : block.buildings) addBuilding(builder, building);
    return builder.finish();
}

}  // namespace content::city
