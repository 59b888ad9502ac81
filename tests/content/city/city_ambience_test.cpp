// The city's billboards, traffic loops and flight paths.
#include <algorithm>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/content/city/city_engine_fixture.hpp"
#include "content/city/city_plan.hpp"

namespace content::city {
namespace {

TEST(CityAmbience, BillboardsFaceTheLotFromThePavements_ClearOfTreesAndLights) {
    const CityPlan& plan = test::city1Plan();
    ASSERT_EQ(plan.billboards.size(), 8u);
    const glm::vec2 lot = plan.lot.area.centre();
    for (const Placement& board : plan.billboards) {
        const glm::vec2 at(board.position.x, board.position.z);
        EXPECT_FALSE(onRoad(plan, at));
        EXPECT_FALSE(plan.lot.area.contains(at));
        EXPECT_FLOAT_EQ(board.position.y, plan.streets.kerbHeight);
        // The face (+Z turned by the yaw) looks back at the lot.
        const float yaw = glm::radians(board.yaw);
        const glm::vec2 facing(std::sin(yaw), std::cos(yaw));
        EXPECT_GT(glm::dot(facing, glm::normalize(lot - at)), 0.5f);
        for (const auto* props : {&plan.trees, &plan.streetLights}) {
            for (const Placement& p : *props) {
                EXPECT_GE(glm::distance(glm::vec2(p.position.x, p.position.z), at), 6.5f);
            }
        }
    }
}

TEST(CityAmbience, TrafficDrivesLoopsOnTheRoads_InTheRightHandLane) {
    const CityPlan& plan = test::city1Plan();
    ASSERT_FALSE(plan.traffic.empty());
    for (const TrafficRoute& route : plan.traffic) {
        ASSERT_GE(route.points.size(), 3u);
        for (std::size_t i = 0; i < route.points.size(); ++i) {
            const glm::vec3 from = route.points[i];
            const glm::vec3 to = route.points[(i + 1) % route.points.size()];
            const glm::vec2 middle((from.x + to.x) * 0.5f, (from.z + to.z) * 0.5f);
            EXPECT_TRUE(onRoad(plan, middle)) << middle.x << ", " << middle.y;
            // The street's centre line is on the driver's left: the lane is left of it for
            // someone facing against the travel. Right of travel = (dz, -dx) in the ground plane.
            const glm::vec2 travel = glm::normalize(glm::vec2(to.x - from.x, to.z - from.z));
            const glm::vec2 right(travel.y, -travel.x);
            const auto centreLine = [&](const std::vector<float>& lines, float value) {
                float best = 1e9f;
                for (float line : lines) best = std::abs(value - line) < std::abs(best) ? value - line : best;
                return best;
            };
            const float offset = std::abs(travel.x) > 0.5f ? centreLine(plan.streetsAlongX, middle.y) * right.y
                                                            : centreLine(plan.streetsAlongZ, middle.x) * right.x;
            EXPECT_GT(offset, 0.0f) << "leg " << i << " of a route drives on the left";
        }
    }
}

TEST(CityAmbience, JunctionsStandWhereTheWaysOfTwoRoutesMeet) {
    const CityPlan& plan = test::city1Plan();
    // The loop across town meets the lot's loop at both its corners on the
    // lot's east street, and the perimeter's where it joins and leaves it.
    const float east = plan.streetsAlongZ[4], next = plan.streetsAlongZ[5];
    const float south = plan.streetsAlongX.front(), lotSouth = plan.streetsAlongX[1], lotNorth = plan.streetsAlongX[3];
    std::vector<glm::vec2> expected{{east, south}, {east, lotSouth}, {east, lotNorth}, {next, south}};
    std::vector<glm::vec2> junctions = plan.trafficJunctions;
    const auto order = [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(expected.begin(), expected.end(), order);
    std::sort(junctions.begin(), junctions.end(), order);
    EXPECT_EQ(junctions, expected);
    // Loops that only run side by side, as round the lot and the perimeter
    // of the online level, share no junction.
    const CityPlan parallel = generateCityPlan(1701u, {.crossTownTraffic = false});
    EXPECT_TRUE(parallel.trafficJunctions.empty());
}

TEST(CityAmbience, AeroplanesClearEveryBuilding_AndCrossTheSkyNearTheLot) {
    const CityPlan& plan = test::city1Plan();
    ASSERT_FALSE(plan.flights.empty());
    float tallest = 0.0f;
    for (const CityBlock& block : plan.blocks) {
        for (const Building& building : block.buildings) tallest = std::max(tallest, building.height());
    }
    for (const FlightPath& flight : plan.flights) {
        for (const glm::vec3& p : flight.points) EXPECT_GT(p.y, tallest + 30.0f);
        // The first leg passes within 200 m of the lot's middle, where the player can see it.
        const glm::vec2 lot = plan.lot.area.centre();
        const glm::vec2 a(flight.points[0].x, flight.points[0].z), b(flight.points[1].x, flight.points[1].z);
        const float t = std::clamp(glm::dot(lot - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        EXPECT_LT(glm::distance(a + (b - a) * t, lot), 200.0f);
    }
}

}  // namespace
}  // namespace content::city
