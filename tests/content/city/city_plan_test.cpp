// The city's layout rules: the same seed gives the same city, the lot at
// the spawn is open, buildings keep off the roads, blocks have city sizes.
#include <gtest/gtest.h>

#include "content/city/city_plan.hpp"
#include "content/city/city_scene.hpp"
#include "tests/content/city/city_engine_fixture.hpp"

namespace content::city {
namespace {

using test::city1Plan;

// Rebuilds each street as a strip one road width wide, centred on its coordinate and as long as
// the whole road network, and tests the area against each strip in turn. A 14 m road at x = 100
// covers x from 93 to 107. The y of a GroundRect holds the world's z, which is why the second loop
// puts z in the second place.
bool overlapsAnyRoad(const CityPlan& plan, const GroundRect& area) {
    const float half = plan.streets.roadWidth() * 0.5f;
    const GroundRect& roads = plan.roadNetwork;
    for (const float x : plan.streetsAlongZ) {
        if (area.overlaps({{x - half, roads.min.y}, {x + half, roads.max.y}})) return true;
    }
    for (const float z : plan.streetsAlongX) {
        if (area.overlaps({{roads.min.x, z - half}, {roads.max.x, z + half}})) return true;
    }
    return false;
}

GroundRect around(glm::vec3 position, float radius) {
    return {{position.x - radius, position.z - radius}, {position.x + radius, position.z + radius}};
}

// Compares the dumped scene text rather than the plans, so a difference in the order of objects or
// in a single number counts too. The scene name stays the same in all three calls, which leaves
// the seed as the one input that changes.
TEST(CityPlan, SameSeedGivesTheSameCityAndAnotherSeedAnother) {
    const std::string first = cityObjects(generateCityPlan(7), "City1").dump();
    EXPECT_EQ(first, cityObjects(generateCityPlan(7), "City1").dump());
    EXPECT_NE(first, cityObjects(generateCityPlan(8), "City1").dump());
}

TEST(CityPlan, LotAheadOfTheSpawnIsOpen) {
    for (const std::uint32_t seed : {1u, 1701u, 99u}) {
        // Seed 1701 takes the shared City1 plan instead of generating it again. One branch is a
        // reference and the other a temporary, so plan is a separate copy in either case.
        const CityPlan plan = seed == 1701u ? city1Plan() : generateCityPlan(seed);
        const GroundRect open = clearLotSquare(plan);
        // These stop the test early: an empty square would overlap nothing and let the checks
        // below pass without meaning.
        ASSERT_GE(open.size().x, 120.0f);
        ASSERT_GE(open.size().y, 120.0f);
        for (const CityBlock& block : plan.blocks) {
            EXPECT_FALSE(block.area.overlaps(open)) << "seed " << seed;
            for (const Building& building : block.buildings) EXPECT_FALSE(building.footprint().overlaps(open));
        }
        // Poles, trees and rails keep out too; the trunk or post is what a car hits.
        for (const auto* props : {&plan.streetLights, &plan.trees, &plan.barriers}) {
            // The box is only 0.6 m across, so a crown or lamp arm may hang over the open square
            // and still pass.
            for (const Placement& p : *props) EXPECT_FALSE(around(p.position, 0.3f).overlaps(open)) << "seed " << seed;
        }
        const glm::vec2 spawn(plan.spawnPosition.x, plan.spawnPosition.z);
        EXPECT_TRUE(plan.lot.area.contains(spawn));
        // spawn.y is world z. With the spawn inside the lot, as checked above, the difference
        // cannot be negative, so this bounds it to within 10 m of the low-z edge.
        EXPECT_LT(spawn.y - plan.lot.area.min.y, 10.0f) << "the spawn stands at the lot's edge";
    }
}

TEST(CityPlan, BuildingsStandInsideTheirBlocksOffTheRoads) {
    const CityPlan& plan = city1Plan();
    std::size_t buildings = 0;
    for (const CityBlock& block : plan.blocks) {
        // The outer band has a pavement only on its street side; behind it the city ends.
        const GroundRect buildable = block.outerBand ? block.area : block.area.inset(plan.streets.pavementWidth - 0.01f);
        // A negative inset grows the rectangle, here by the pavement outside the outermost
        // streets, again less 1 cm.
        const GroundRect streetsAndPavements = plan.roadNetwork.inset(-(plan.streets.pavementWidth - 0.01f));
        for (const Building& building : block.buildings) {
            ++buildings;
            const GroundRect& f = building.footprint();
            EXPECT_FALSE(overlapsAnyRoad(plan, f));
            EXPECT_TRUE(buildable.contains(f.min) && buildable.contains(f.max)) << "a building on the pavement";
            if (block.outerBand) {
                EXPECT_FALSE(f.overlaps(streetsAndPavements)) << "a building on the pavement";
            }
            for (const BuildingTier& tier : building.tiers) {
                EXPECT_TRUE(f.contains(tier.footprint.min) && f.contains(tier.footprint.max)) << "setbacks step inwards";
            }
        }
    }
    // Shows that the loops above really checked buildings; a plan with empty blocks would pass
    // them all.
    EXPECT_GT(buildings, 150u);
}

TEST(CityPlan, BlocksAreCitySizedAndBuildingsVaried) {
    const CityPlan& plan = city1Plan();
    float lowest = 1e9f, highest = 0.0f;
    int styles = 0;
    for (const CityBlock& block : plan.blocks) {
        if (block.outerBand) continue;
        EXPECT_GE(block.area.size().x, 60.0f);
        EXPECT_LE(block.area.size().x, 90.0f);
        EXPECT_GE(block.area.size().y, 60.0f);
        EXPECT_LE(block.area.size().y, 90.0f);
        for (const Building& building : block.buildings) {
            lowest = std::min(lowest, building.height());
            highest = std::max(highest, building.height());
            // One bit per style: the bits that appear are gathered here and compared below with a
            // full mask, such as 15 for four styles. This needs the enum values to run from 0
            // without gaps.
            styles |= 1 << static_cast<int>(building.style);
        }
    }
    EXPECT_LT(lowest, 20.0f);
    EXPECT_GT(highest, 60.0f);
    EXPECT_EQ(styles, (1 << kFacadeStyleCount) - 1) << "every facade style appears";
}

TEST(CityPlan, CashMarkersLieOnRoadsOrInTheLot) {
    const CityPlan& plan = city1Plan();
    ASSERT_GE(plan.cashMarkers.size(), 10u);
    int inLot = 0;
    for (const Placement& marker : plan.cashMarkers) {
        const glm::vec2 at(marker.position.x, marker.position.z);
        const bool lot = plan.lot.area.contains(at);
        inLot += lot ? 1 : 0;
        EXPECT_TRUE(lot || onRoad(plan, at)) << "marker at " << at.x << ", " << at.y;
    }
    // Markers on roads alone would satisfy the loop, so the lot's share is checked separately.
    EXPECT_GT(inLot, 0);
}

}  // namespace
}  // namespace content::city
