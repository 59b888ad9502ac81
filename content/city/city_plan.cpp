/*
 * Lays out a whole city as plain data from one seed. The street lines come first, then the lot and
 * the block cells between them, and later stages fill, paint and furnish what is already there.
 * Stages share the plan and one random generator, so what a stage can read and which numbers it
 * draws both depend on its place in the order. The rectangle and point tests work in (x, z), with
 * a point's y standing for world z.
 */
#include "content/city/city_plan.hpp"

#include <algorithm>

#include "content/city/city_plan_steps.hpp"
#include "engine/core/random.hpp"

namespace content::city {

// Edges count as inside here, while overlaps() leaves them out: a point on the lot's edge belongs
// to the lot, but two rectangles that share just an edge are apart.
bool GroundRect::contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

bool GroundRect::overlaps(const GroundRect& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
}

GroundRect GroundRect::inset(float margin) const { return {min + glm::vec2(margin), max - glm::vec2(margin)}; }

namespace {

/// Street centre lines for blocks of the given sides: the first street's
/// centre at 0, then one road width plus one block per step.
std::vector<float> streetLines(const std::vector<float>& blockSides, float roadWidth) {
    // n sides give n + 1 lines: with 14 m roads, sides of 60 and 70 give 0, 74 and 158.
    std::vector<float> lines{0.0f};
    for (const float side : blockSides) lines.push_back(lines.back() + roadWidth + side);
    return lines;
}

/// Block sides along one axis; the lot takes two cells and the street
/// between them, together `lotSize` across.
std::vector<float> blockSides(engine::Random& random, int count, int lotIndex, float roadWidth, const CityLayout& layout) {
    std::vector<float> sides;
    for (int i = 0; i < count; ++i) {
        if (i == lotIndex || i == lotIndex + 1) {
            // By default (140 - 14) / 2 = 63 m, so 63 + 14 + 63 fills the lot. These cells draw no
            // random number.
            sides.push_back((layout.lotSize - roadWidth) * 0.5f);
            continue;
        }
        // Whole metres keep the layout easy to read in the scene file.
        sides.push_back(static_cast<float>(
            random.range(static_cast<int>(layout.minBlock), static_cast<int>(layout.maxBlock) + 1)));
    }
    return sides;
}

void shift(std::vector<float>& lines, float by) {
    for (float& line : lines) line += by;
}

}  // namespace

CityPlan generateCityPlan(std::uint32_t seed, const CityLayout& layout) {
    CityPlan plan;
    plan.seed = seed;
    engine::Random random(seed);
    const float road = plan.streets.roadWidth();
    const float halfRoad = road * 0.5f;

    plan.streetsAlongZ = streetLines(blockSides(random, layout.columns, layout.lotColumn, road, layout), road);
    plan.streetsAlongX = streetLines(blockSides(random, layout.rows, layout.lotRow, road, layout), road);
    // The lot's centre on x = 0 and its south road edge on z = 0.
    const auto column = static_cast<std::size_t>(layout.lotColumn);
    const auto row = static_cast<std::size_t>(layout.lotRow);
    // The lot spans three street lines, so lotColumn + 2 and lotRow + 2 must still be valid
    // indices. With the defaults the outer two lie 154 m apart and move to x = -77 and 77, which
    // puts the lot at x -70 to 70 and z 0 to 140.
    shift(plan.streetsAlongZ, -(plan.streetsAlongZ[column] + plan.streetsAlongZ[column + 2]) * 0.5f);
    shift(plan.streetsAlongX, -(plan.streetsAlongX[row] + halfRoad));
    plan.lot.area = {{plan.streetsAlongZ[column] + halfRoad, plan.streetsAlongX[row] + halfRoad},
                     {plan.streetsAlongZ[column + 2] - halfRoad, plan.streetsAlongX[row + 2] - halfRoad}};

    plan.roadNetwork = {{plan.streetsAlongZ.front() - halfRoad, plan.streetsAlongX.front() - halfRoad},
                        {plan.streetsAlongZ.back() + halfRoad, plan.streetsAlongX.back() + halfRoad}};
    plan.extent = plan.roadNetwork.inset(-layout.outerBandDepth);

    for (std::size_t r = 0; r + 1 < plan.streetsAlongX.size(); ++r) {
        for (std::size_t c = 0; c + 1 < plan.streetsAlongZ.size(); ++c) {
            const GroundRect cell{{plan.streetsAlongZ[c] + halfRoad, plan.streetsAlongX[r] + halfRoad},
                                  {plan.streetsAlongZ[c + 1] - halfRoad, plan.streetsAlongX[r + 1] - halfRoad}};
            // Skips the cells the lot covers, so its area must be final before this loop.
            if (plan.lot.area.contains(cell.centre())) continue;
            CityBlock block;
            block.area = cell;
            plan.blocks.push_back(std::move(block));
        }
    }
    // The band's blocks must be in the list before the fillBlock loop below goes over it.
    addOuterBand(plan);
    plan.spawnPosition = {plan.lot.area.centre().x, 0.6f, plan.lot.area.min.y + 8.0f};
    plan.spawnYaw = 0.0f;

    for (CityBlock& block : plan.blocks) fillBlock(plan, block, random);
    markStreets(plan);
    markLot(plan);
    placeStreetFurniture(plan, random);
    placeLotFurniture(plan);
    placeCashMarkers(plan);
    placeSkyline(plan, random);
    // The scenery that moves or changes draws nothing from the random
    // generator, so the city around it stays as it was.
    placeBillboards(plan);
    planTraffic(plan, layout);
    planFlights(plan);
    return plan;
}

GroundRect clearLotSquare(const CityPlan& plan) {
    const glm::vec2 spawn(plan.spawnPosition.x, plan.spawnPosition.z);
    return {{spawn.x - kClearLotSize * 0.5f, spawn.y}, {spawn.x + kClearLotSize * 0.5f, spawn.y + kClearLotSize}};
}

bool onRoad(const CityPlan& plan, glm::vec2 point) {
    if (!plan.roadNetwork.contains(point) || plan.lot.area.contains(point)) return false;
    const float halfRoad = plan.streets.roadWidth() * 0.5f;
    const auto near = [&](const std::vector<float>& lines, float value) {
        // Strictly less: a point 7 m from the centre line of a 14 m road is on the kerb edge, not
        // on the road.
        return std::any_of(lines.begin(), lines.end(), [&](float line) { return std::abs(value - line) < halfRoad; });
    };
    return near(plan.streetsAlongZ, point.x) || near(plan.streetsAlongX, point.y);
}

bool insideLot(const CityPlan& plan, glm::vec2 segmentMiddle) { return plan.lot.area.contains(segmentMiddle); }

}  // namespace content::city
