// Buildings of the city: rows of them along every street side of a block,
// a planted courtyard behind, taller glass and slate towers towards the
// middle of town, brick and stucco at the edges.
#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/city/city_plan_steps.hpp"

namespace content::city {
namespace {

// Both heights are repeated as plain numbers in tileSize (4.5 for shop fronts, 3.3 for facades),
// so a change here needs the same change there to keep windows in step with floors.
constexpr float kGroundFloor = 4.5f;  // m, shop floor height
constexpr float kFloor = 3.3f;        // m per upper floor
constexpr float kMinSide = 8.0f;      // m, narrower footprints are left as plazas

/// Which way a parcel's front faces: the street it stands on.
enum class Facing { North, South, East, West };

// The rectangle lies on the ground, with its y standing for world z. The street picks which edge
// footprintOf treats as the front.
struct Parcel {
    GroundRect area;
    Facing street;
};

/// Cuts [from, to] into widths between minWidth and maxWidth; a remainder
/// too small to build on joins the last piece.
std::vector<std::pair<float, float>> split(float from, float to, float minWidth, float maxWidth, engine::Random& random) {
    // Pieces cover the span without gaps. With widths 14 to 30 over 50 m, a first cut of 30 leaves
    // 20; a second of 14 would leave 6, under the 9.8 limit, so that piece takes all 20. The last
    // piece can therefore be narrower than minWidth or wider than maxWidth. An empty or reversed
    // span gives no pieces.
    std::vector<std::pair<float, float>> pieces;
    float at = from;
    // Adding widths up may miss the end by a rounding error, and the tolerance prevents a sliver
    // piece from that.
    while (to - at > 0.01f) {
        float width = random.range(minWidth, maxWidth);
        if (to - (at + width) < minWidth * 0.7f) width = to - at;
        pieces.emplace_back(at, at + width);
        at += width;
    }
    return pieces;
}

FacadeStyle pickStyle(float downtown, engine::Random& random) {
    // Entries are indexed by the FacadeStyle value, so their order must follow the enum. Glass
    // goes from 0.4 of 5.7 at the edge of town (7%) to 2.6 of 6.6 in the middle (39%).
    const std::array<float, kFacadeStyleCount> weights = {
        1.5f,                            // Concrete
        1.5f * (1.0f - downtown) + 0.3f,  // Brick
        0.4f + 2.2f * downtown,          // Glass
        1.2f * (1.0f - downtown) + 0.3f,  // Stucco
        0.5f + 1.4f * downtown,          // Slate
    };
    float total = 0.0f;
    for (const float w : weights) total += w;
    float pick = random.range(0.0f, total);
    // Walks the weights until the pick is used up. In the middle of town a pick of 3.0 drops to
    // 1.5 after Concrete and 1.2 after Brick, then goes negative at Glass, which wins. Rounding
    // can leave a trace above zero after the last weight, hence the fallback below.
    for (int i = 0; i < kFacadeStyleCount; ++i) {
        pick -= weights[static_cast<std::size_t>(i)];
        if (pick <= 0.0f) return static_cast<FacadeStyle>(i);
    }
    return FacadeStyle::Concrete;
}

int pickFloors(FacadeStyle style, float minSide, float downtown, bool outerBand, engine::Random& random) {
    if (outerBand) return random.range(5, 13);
    const bool towerStyle = style == FacadeStyle::Glass || style == FacadeStyle::Slate || style == FacadeStyle::Concrete;
    // Only wide footprints can become towers, with a chance from 0.08 at the edge to 0.58 in the
    // middle. The random value is drawn last, so a narrow or low-rise building consumes none here
    // and falls through to the ordinary range for its style.
    if (towerStyle && minSide >= 18.0f && random.value() < 0.08f + 0.5f * downtown) return random.range(16, 31);
    switch (style) {
        case FacadeStyle::Brick: return random.range(3, 8);
        case FacadeStyle::Stucco: return random.range(2, 7);
        case FacadeStyle::Concrete: return random.range(4, 12);
        case FacadeStyle::Glass: return random.range(7, 15);
        case FacadeStyle::Slate: return random.range(6, 14);
    }
    return 4;
}

// Counts upper floors above the shop floor, so 3 gives 4.5 + 3 * 3.3 = 14.4 m. Tier edges all come
// from here, which keeps setbacks level with the facade's floors.
float floorLine(int floors) { return kGroundFloor + static_cast<float>(floors) * kFloor; }

/// Setback tiers: tall buildings step in once or twice on floor lines.
void stackTiers(Building& building, const GroundRect& footprint, int floors, engine::Random& random) {
    // Tiers are pushed from the ground up, each starting at the height where the one below ends;
    // addRoofDetails relies on the last being the top.
    const float minSide = std::min(footprint.size().x, footprint.size().y);
    if (floors < 12 || minSide < 18.0f) {
        building.tiers.push_back({footprint, 0.0f, floorLine(floors)});
        return;
    }
    // With 20 floors and a draw of 0.6 the first break falls on floor 12, at 44.1 m. If a second
    // is made with a draw of 0.85, it falls on floor 17, at 60.6 m, and the top tier ends at 70.5
    // m.
    const int firstBreak = std::max(3, static_cast<int>(std::lround(static_cast<float>(floors) * random.range(0.5f, 0.7f))));
    building.tiers.push_back({footprint, 0.0f, floorLine(firstBreak)});
    const GroundRect upper = footprint.inset(random.range(2.0f, 4.0f));
    const float upperSide = std::min(upper.size().x, upper.size().y);
    if (floors >= 20 && upperSide >= 16.0f) {
        // The second break stays at least two floors above the first, so the middle tier is never
        // a thin slice when the two draws come close.
        const int secondBreak = std::max(firstBreak + 2,
                                         static_cast<int>(std::lround(static_cast<float>(floors) * random.range(0.8f, 0.9f))));
        building.tiers.push_back({upper, floorLine(firstBreak), floorLine(secondBreak)});
        building.tiers.push_back({upper.inset(random.range(2.0f, 3.0f)), floorLine(secondBreak), floorLine(floors)});
    } else {
        building.tiers.push_back({upper, floorLine(firstBreak), floorLine(floors)});
    }
}

glm::vec3 randomPointOn(const GroundRect& area, glm::vec2 halfSize, float height, engine::Random& random) {
    // Shrinking the area by half the object's size keeps the whole object on it, not just its
    // centre. If the area is too small, hi falls below lo and the point is pinned to lo instead of
    // handing random.range a reversed interval.
    const glm::vec2 lo = area.min + halfSize;
    const glm::vec2 hi = area.max - halfSize;
    return {random.range(lo.x, std::max(lo.x, hi.x)), height, random.range(lo.y, std::max(lo.y, hi.y))};
}

void addRoofDetails(Building& building, engine::Random& random) {
    // Needs at least one tier, and the style and parapet already chosen. The reference stays valid
    // because only building.roof grows below.
    const BuildingTier& top = building.tiers.back();
    const GroundRect roof = top.footprint.inset(building.parapet ? 1.5f : 1.0f);
    // The largest footprint of a detail placed below is 3.5 m, so a 4 m minimum leaves every one
    // room inside the margin.
    if (std::min(roof.size().x, roof.size().y) < 4.0f) return;
    using Kind = RoofDetail::Kind;
    const int plant = random.range(1, 4);
    for (int i = 0; i < plant; ++i) {
        const glm::vec3 size(random.range(1.5f, 3.5f), random.range(1.2f, 2.2f), random.range(1.5f, 3.5f));
        building.roof.push_back({Kind::Plant, randomPointOn(roof, {size.x * 0.5f, size.z * 0.5f}, top.top, random), size});
    }
    if (random.value() < 0.5f) {
        const glm::vec3 size(3.0f, 2.8f, 3.0f);
        building.roof.push_back({Kind::StairHouse, randomPointOn(roof, {1.5f, 1.5f}, top.top, random), size});
    }
    const bool oldStyle = building.style == FacadeStyle::Brick || building.style == FacadeStyle::Stucco;
    if (oldStyle && random.value() < 0.45f) {
        const float diameter = random.range(2.4f, 3.4f);
        building.roof.push_back({Kind::Tank, randomPointOn(roof, glm::vec2(diameter * 0.5f), top.top, random),
                                 {diameter, random.range(2.5f, 3.5f), diameter}});
    }
    // 50 m is first passed at 14 upper floors (50.7 m); 13 reach only 47.4 m. The mast stands at
    // the roof's centre rather than at a random point.
    if (top.top > 50.0f && random.value() < 0.6f) {
        building.roof.push_back({Kind::Antenna, {roof.centre().x, top.top, roof.centre().y},
                                 {0.3f, random.range(6.0f, 14.0f), 0.3f}});
    }
}

/// The parcel less its setbacks: the street front steps back sometimes,
/// neighbours keep a small gap sometimes, the back leaves room.
GroundRect footprintOf(const Parcel& parcel, bool outerBand, engine::Random& random) {
    GroundRect area = parcel.area;
    // Outer band buildings stay on the street line, and no random value is drawn for them here.
    const float front = !outerBand && random.value() < 0.4f ? random.range(1.0f, 3.0f) : 0.0f;
    const float left = random.value() < 0.5f ? random.range(0.3f, 1.2f) : 0.0f;
    const float right = random.value() < 0.5f ? random.range(0.3f, 1.2f) : 0.0f;
    const float back = random.range(0.0f, 2.0f);
    // The front is the edge nearest the street: the high side for North and East, the low side for
    // South and West. Left and right simply mean the low and high ends along the street, whichever
    // way the building faces.
    switch (parcel.street) {
        case Facing::North: area.max.y -= front; area.min.y += back; area.min.x += left; area.max.x -= right; break;
        case Facing::South: area.min.y += front; area.max.y -= back; area.min.x += left; area.max.x -= right; break;
        case Facing::East: area.max.x -= front; area.min.x += back; area.min.y += left; area.max.y -= right; break;
        case Facing::West: area.min.x += front; area.max.x -= back; area.min.y += left; area.max.y -= right; break;
    }
    return area;
}

/// 1 in the middle of town, falling to 0 some 320 m out.
float downtownWeight(const CityPlan& plan, glm::vec2 at) {
    // The densest point lies 60 m north of the road network's centre. A building 160 m from it
    // gets a weight of 0.5.
    const glm::vec2 middle = plan.roadNetwork.centre() + glm::vec2(0.0f, 60.0f);
    return std::clamp(1.0f - glm::length(at - middle) / 320.0f, 0.0f, 1.0f);
}

// Each step feeds the next: footprint, style, floors, tiers, then roof. All draws share one random
// stream, so adding, removing or reordering one changes everything built after it for the same
// seed.
void build(const CityPlan& plan, CityBlock& block, const Parcel& parcel, engine::Random& random) {
    // Now and then a parcel stays open: a pocket plaza with a lawn.
    if (!block.outerBand && random.value() < 0.08f) {
        if (std::min(parcel.area.size().x, parcel.area.size().y) > 8.0f) block.lawns.push_back(parcel.area.inset(2.0f));
        return;
    }
    const GroundRect footprint = footprintOf(parcel, block.outerBand, random);
    const float minSide = std::min(footprint.size().x, footprint.size().y);
    // Checked after the setbacks, so a parcel that began wide enough can still end up empty,
    // without a lawn.
    if (minSide < kMinSide) return;
    const float downtown = downtownWeight(plan, footprint.centre());
    Building building;
    // The outer band uses a fixed weight for its styles, wherever it lies; pickFloors ignores the
    // weight there too.
    building.style = pickStyle(block.outerBand ? 0.3f : downtown, random);
    const int floors = pickFloors(building.style, minSide, downtown, block.outerBand, random);
    stackTiers(building, footprint, floors, random);
    // Vertex colours only darken (they are stored as bytes), so tints stay at or below 1.
    const float brightness = random.range(0.84f, 0.96f);
    // The brightest possible channel is 0.96 * 1.04 = 0.9984, so the clamp only takes effect if
    // these ranges are widened.
    building.tint = glm::min(glm::vec3(1.0f), brightness * glm::vec3(1.0f + random.range(-0.04f, 0.04f),
                                                                     1.0f + random.range(-0.03f, 0.03f),
                                                                     1.0f + random.range(-0.04f, 0.04f)));
    const float shopChance = building.style == FacadeStyle::Brick ? 0.4f : building.style == FacadeStyle::Stucco ? 0.5f : 0.75f;
    building.shopFront = random.value() < (block.outerBand ? 0.3f : shopChance);
    building.parapet = building.style != FacadeStyle::Glass && random.value() < 0.85f;
    addRoofDetails(building, random);
    block.buildings.push_back(std::move(building));
}

void fillInnerBlock(const CityPlan& plan, CityBlock& block, engine::Random& random) {
    const GroundRect inner = block.area.inset(plan.streets.pavementWidth);
    const glm::vec2 size = inner.size();
    // A row is at least 14 m deep and at most 24, or less where two facing rows would crowd the
    // courtyard. At 40 m across the limit is 15, leaving at least 10 m between them.
    const auto depth = [&](float across) { return random.range(14.0f, std::max(14.0f, std::min(24.0f, across * 0.5f - 5.0f))); };
    const float north = depth(size.y), south = depth(size.y), east = depth(size.x), west = depth(size.x);
    std::vector<Parcel> parcels;
    // The north and south rows run the full width and own the corners; the east and west rows
    // below fill only the stretch between them, so corner parcels don't overlap.
    for (const auto& [x0, x1] : split(inner.min.x, inner.max.x, 14.0f, 30.0f, random)) {
        parcels.push_back({{{x0, inner.max.y - north}, {x1, inner.max.y}}, Facing::North});
        parcels.push_back({{{x0, inner.min.y}, {x1, inner.min.y + south}}, Facing::South});
    }
    for (const auto& [z0, z1] : split(inner.min.y + south, inner.max.y - north, 14.0f, 30.0f, random)) {
        parcels.push_back({{{inner.max.x - east, z0}, {inner.max.x, z1}}, Facing::East});
        parcels.push_back({{{inner.min.x, z0}, {inner.min.x + west, z1}}, Facing::West});
    }
    for (const Parcel& parcel : parcels) build(plan, block, parcel, random);
    const GroundRect courtyard{{inner.min.x + west, inner.min.y + south}, {inner.max.x - east, inner.max.y - north}};
    if (std::min(courtyard.size().x, courtyard.size().y) > 6.0f) block.lawns.push_back(courtyard.inset(1.5f));
}

/// An outer band block: one row of buildings facing the perimeter street.
void fillOuterBlock(const CityPlan& plan, CityBlock& block, engine::Random& random) {
    const GroundRect inner = block.area.inset(plan.streets.pavementWidth);
    // Deep enough to fill the band: behind it the city ends.
    const float depth = std::min(inner.size().x, inner.size().y) + plan.streets.pavementWidth - 0.5f;
    const GroundRect& roads = plan.roadNetwork;
    const bool alongX = block.area.size().x > block.area.size().y;
    Facing street = Facing::North;
    if (alongX) {
        // A band touching the road network's low edge lies outside it on that side, so its
        // buildings face back towards the roads. The tolerance absorbs rounding in the shared
        // edge.
        street = block.area.max.y <= roads.min.y + 0.01f ? Facing::North : Facing::South;
    } else {
        street = block.area.max.x <= roads.min.x + 0.01f ? Facing::East : Facing::West;
    }
    const float from = alongX ? inner.min.x : inner.min.y;
    const float to = alongX ? inner.max.x : inner.max.y;
    for (const auto& [a, b] : split(from, to, 16.0f, 36.0f, random)) {
        GroundRect area;
        // Each parcel starts at the street side of the inner area and runs outwards through the
        // far pavement strip. A band 40 m deep with 4 m pavements gives 32 + 4 - 0.5 = 35.5 m,
        // ending half a metre short of the city's edge.
        switch (street) {
            case Facing::North: area = {{a, inner.max.y - depth}, {b, inner.max.y}}; break;
            case Facing::South: area = {{a, inner.min.y}, {b, inner.min.y + depth}}; break;
            case Facing::East: area = {{inner.max.x - depth, a}, {inner.max.x, b}}; break;
            case Facing::West: area = {{inner.min.x, a}, {inner.min.x + depth, b}}; break;
        }
        build(plan, block, {area, street}, random);
    }
}

}  // namespace

void addOuterBand(CityPlan& plan) {
    const GroundRect& roads = plan.roadNetwork;
    const GroundRect& all = plan.extent;
    // South and north span the whole extent, corners included, while west and east stop at the
    // road network's edges, so the four tile the ring without overlap.
    const GroundRect bands[] = {
        {{all.min.x, all.min.y}, {all.max.x, roads.min.y}},      // south
        {{all.min.x, roads.max.y}, {all.max.x, all.max.y}},      // north
        {{all.min.x, roads.min.y}, {roads.min.x, roads.max.y}},  // west
        {{roads.max.x, roads.min.y}, {all.max.x, roads.max.y}},  // east
    };
    // A block's position in the plan names its mesh, so the order of the bands matters.
    for (const GroundRect& band : bands) {
        CityBlock block;
        block.area = band;
        block.outerBand = true;
        plan.blocks.push_back(std::move(block));
    }
}

// Appends buildings and lawns to the block, so call it once per block. Band blocks must come from
// addOuterBand first, and plantLawns can only plant lawns added by then.
void fillBlock(const CityPlan& plan, CityBlock& block, engine::Random& random) {
    if (block.outerBand) {
        fillOuterBlock(plan, block, random);
    } else {
        fillInnerBlock(plan, block, random);
    }
}

}  // namespace content::city
