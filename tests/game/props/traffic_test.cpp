// Background cars giving way: at a junction, behind each other and to the
// player's car.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "game/props/car_movement.hpp"
#include "game/props/register_types.hpp"
#include "game/props/traffic_junction.hpp"

namespace game {
namespace {

// The x part is half the width and the y part half the length, a box of 1.8 by 4.2 m. The overlap
// test, the bumper gaps and the stop line checks all rest on it.
constexpr engine::Vec2 kHalf{0.9f, 2.1f};  // a background car's footprint, half width and length

/// A road into the junction at the origin: where a car starts and the way it drives.
struct Road {
    const char* name;
    // Relative to the centre of the junction. The y of these two-part vectors is the world's z.
    engine::Vec2 start;
    // Must have length 1, because the tests project positions onto it to get metres along the
    // road.
    engine::Vec2 heading;
};
// Right-hand lanes 1.75 m off the centre lines, 30 m out.
constexpr float kOut = 30.0f;
// Driving towards +z has +x on its right, hence x = 1.75 here. The other three follow the same
// rule, so opposing cars pass 3.5 m apart.
constexpr Road kSouth{"south", {1.75f, -kOut}, {0.0f, 1.0f}};
constexpr Road kNorth{"north", {-1.75f, kOut}, {0.0f, -1.0f}};
constexpr Road kWest{"west", {-kOut, -1.75f}, {1.0f, 0.0f}};
constexpr Road kEast{"east", {kOut, 1.75f}, {-1.0f, 0.0f}};

/// Whether two footprints overlap (separating axes of both boxes).
bool overlap(const engine::Transform& a, const engine::Transform& b) {
    // Gives the forward and right directions of a box on the ground: forward (0, 1) yields right
    // (1, 0). Height is ignored.
    const auto axes = [](const engine::Transform& t) {
        const engine::Vec2 f = glm::normalize(engine::Vec2(t.forward().x, t.forward().z));
        return std::array<engine::Vec2, 2>{f, engine::Vec2(f.y, -f.x)};
    };
    // Half the length of a box's shadow on an axis. Along its own forward that is 2.1; at 45
    // degrees it is (2.1 + 0.9) * 0.707, about 2.12.
    const auto extent = [&](const engine::Transform& t, engine::Vec2 axis) {
        const auto [f, r] = axes(t);
        return std::abs(glm::dot(f, axis)) * kHalf.y + std::abs(glm::dot(r, axis)) * kHalf.x;
    };
    const engine::Vec2 d(b.position().x - a.position().x, b.position().z - a.position().z);
    for (const auto* t : {&a, &b}) {
        for (const engine::Vec2 axis : axes(*t)) {
            // A single axis on which the centres lie further apart than both shadows reach proves
            // a gap. For two rectangles their four side directions are enough, and boxes that just
            // touch count as overlapping.
            if (std::abs(glm::dot(d, axis)) > extent(a, axis) + extent(b, axis)) return false;
        }
    }
    return true;
}

// Builds roads and cars from ground coordinates. Each test owns its engine, so cars of one test
// never meet those of another.
class Traffic : public ::testing::Test {
protected:
    Traffic() : engine({COUNTERSTEER_CONTENT_DIR, 5}) { registerPropTypes(engine.types()); }

    engine::GameObject& point(engine::Vec2 at) {
        engine::GameObject& object = engine.activeScene().createObject("Point");
        object.transform().setPosition({at.x, 0.0f, at.y});
        return object;
    }
    // Places the car and turns it along its heading before the component is added, so it starts
    // out facing its route. Route points become scene objects, since waypoints are pointers to
    // objects and not coordinates.
    CarMovement& car(engine::Vec2 at, engine::Vec2 heading, std::vector<engine::Vec2> route, float speed = 10.0f) {
        engine::GameObject& object = engine.activeScene().createObject("Car");
        object.transform().setPosition({at.x, 0.0f, at.y});
        object.transform().setRotation(engine::lookRotation({heading.x, 0.0f, heading.y}, engine::kUp));
        auto* movement = object.addComponent<CarMovement>();
        movement->moveSpeed = speed;
        for (engine::Vec2 p : route) movement->waypoints.push_back(&point(p));
        return *movement;
    }
    /// A car driving straight through from `road`.
    CarMovement& carFrom(const Road& road, engine::Vec2 junction) {
        const engine::Vec2 start = junction + road.start;
        // Both points lie on the car's own line, so it goes straight through. The second is out of
        // reach: 20 s at 10 m/s is 200 m.
        return car(start, road.heading, {start + road.heading * 80.0f, start + road.heading * 500.0f});
    }
    void junction(engine::Vec2 at) {
        engine::GameObject& object = engine.activeScene().createObject("Junction");
        object.transform().setPosition({at.x, 0.0f, at.y});
        // 14 m across puts the edges 7 m from the centre, the 7.0f used in the checks below.
        // Change them together.
        object.addComponent<TrafficJunction>()->size = 14.0f;
    }

    engine::Engine engine;
};

// Runs two, three and four roads in turn. Cars on different roads start equally far out at the
// same speed, so without giving way the crossing ones would arrive together.
TEST_F(Traffic, CarsMeetingAtAJunctionFromSeveralRoads_TakeTurnsAndAllGetThrough) {
    struct Case {
        const char* name;
        std::vector<Road> roads;
    };
    const std::vector<Case> cases{{"two", {kSouth, kWest}},
                                  {"three", {kSouth, kWest, kNorth}},
                                  {"four", {kSouth, kWest, kNorth, kEast}}};
    float apart = 0.0f;  // each case at a junction of its own, far from the others
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The centre moves to x = 2000, 4000 and 6000. Cars of an earlier case stay in the scene
        // and drive on, which is why the junctions are so far apart.
        const engine::Vec2 at(apart += 2000.0f, 0.0f);
        junction(at);
        std::vector<CarMovement*> cars;
        for (const Road& road : c.roads) cars.push_back(&carFrom(road, at));
        std::vector<bool> through(cars.size(), false);
        bool slowed = false;
        // 20 s: each crossing takes under 4 s, even one after another.
        for (int frame = 0; frame < 1000 && std::find(through.begin(), through.end(), false) != through.end(); ++frame) {
            engine.frame(0.02f);
            for (std::size_t i = 0; i < cars.size(); ++i) {
                const engine::Transform& t = cars[i]->gameObject().transform();
                const engine::Vec2 travelled = engine::Vec2(t.position().x, t.position().z) - at - c.roads[i].start;
                // The distance is that of the car's middle: 30 m to the centre, 7 to the far edge
                // and 2.1 for the rear, so beyond 39.1 m the whole car is out. Once set, the flag
                // stays set.
                if (glm::dot(travelled, c.roads[i].heading) > kOut + 7.0f + kHalf.y) through[i] = true;
                slowed = slowed || cars[i]->speed < 1.0f;
                const float toCentre = kOut - glm::dot(travelled, c.roads[i].heading);
                if (cars[i]->speed == 0.0f && toCentre > 0.0f) {
                    // Taking off the half junction and the half car leaves the distance from front
                    // bumper to junction edge. The line is 5 m out with 0.2 m of tolerance, so a
                    // standing car's middle must be more than 13.9 m from the centre.
                    EXPECT_GT(toCentre - 7.0f - kHalf.y, 5.0f - 0.2f) << "the car from the " << c.roads[i].name
                                                                     << " waits behind the stop line";
                }
                for (std::size_t j = i + 1; j < cars.size(); ++j) {
                    // An ASSERT ends the test at the first contact; later frames would only repeat
                    // the same failure.
                    ASSERT_FALSE(overlap(t, cars[j]->gameObject().transform()))
                        << "the cars from the " << c.roads[i].name << " and the " << c.roads[j].name << " at frame " << frame;
                }
            }
        }
        for (std::size_t i = 0; i < cars.size(); ++i) EXPECT_TRUE(through[i]) << "the car from the " << c.roads[i].name;
        EXPECT_TRUE(slowed) << "someone waited";
    }
}

// The follower starts 10 m back and wants 12 m/s against 4, so it would hit within a second if it
// did not brake. Ten seconds are enough for it to settle at the speed ahead.
TEST_F(Traffic, ACarBehindASlowerOne_KeepsAGapAndMatchesItsSpeed) {
    CarMovement& ahead = car({0.0f, 10.0f}, {0.0f, 1.0f}, {{0.0f, 1000.0f}}, 4.0f);
    CarMovement& behind = car({0.0f, 0.0f}, {0.0f, 1.0f}, {{0.0f, 1000.0f}}, 12.0f);
    for (int frame = 0; frame < 500; ++frame) {
        engine.frame(0.02f);
        // Distance between the middles less half a car at each end: at the start 10 - 4.2 = 5.8 m.
        const float bumpers = ahead.gameObject().transform().position().z - behind.gameObject().transform().position().z -
                              2.0f * kHalf.y;
        ASSERT_GT(bumpers, 1.0f) << "frame " << frame;
    }
    EXPECT_NEAR(behind.speed, 4.0f, 0.1f);
}

// The player's car is recognised here by its tag and rigid body and has no CarMovement, so the
// traffic must react to something outside its own kind.
TEST_F(Traffic, ACarBrakesForThePlayersCar_WaitsWhileItStands_AndGoesOnceItMoves) {
    engine::GameObject& player = engine.activeScene().createObject("Player");
    player.tag = "Player";
    player.addComponent<engine::physics::RigidBodyComponent>();
    player.transform().setPosition({0.0f, 0.0f, 30.0f});
    player.transform().setRotation(engine::lookRotation({1.0f, 0.0f, 0.0f}, engine::kUp));  // across the lane
    CarMovement& traffic = car({0.0f, 0.0f}, {0.0f, 1.0f}, {{0.0f, 1000.0f}});
    // 6 s would take the car 60 m at full speed, well past the player at 30 m, so a standstill
    // before it can only come from braking.
    for (int frame = 0; frame < 300; ++frame) engine.frame(0.02f);
    const float z = traffic.gameObject().transform().position().z;
    EXPECT_EQ(traffic.speed, 0.0f);
    // Stopped short of the player's side (1 m from its middle) by about the gap.
    EXPECT_GT(30.0f - 1.0f - (z + kHalf.y), 1.0f);
    EXPECT_LT(30.0f - 1.0f - (z + kHalf.y), 2.5f);
    // Moving 6 m aside clears the lane. The car then has 4 s to start from rest and pass 40 m,
    // some 15 m further on.
    player.transform().setPosition({6.0f, 0.0f, 30.0f});  // into the other lane
    for (int frame = 0; frame < 200; ++frame) engine.frame(0.02f);
    EXPECT_GT(traffic.gameObject().transform().position().z, 40.0f);
}

}  // namespace
}  // namespace game
