/*
 * Builds small worlds from bodies and colliders and checks what the world reports about them: the
 * closest ray hit and its filters, the start of contacts, and entries into triggers. Contact and
 * trigger lists describe the latest step, so the loops read them after each step and add up the
 * counts themselves. Both lists name a pair when it begins to touch, not while it goes on
 * touching.
 */
#include "engine/physics/physics_world.hpp"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace engine::physics {
namespace {

using testing::makeGround;
using testing::stepFor;

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

TEST(PhysicsWorld_Raycast, ReportsTheClosestHitWithPointNormalAndDistance) {
    PhysicsWorld world;
    auto ground = makeGround(world);
    Collider block(world, BoxShape{{1.0f, 1.0f, 1.0f}}, Pose{{0.0f, 1.0f, 0.0f}});

    // The direction has length 2 on purpose: distance must still come out in metres. The block
    // spans y 0 to 2, so a ray from y 10 travels 8 m, where counting in direction lengths would
    // give 4.
    const auto hit = world.raycast({0.5f, 10.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &block);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    EXPECT_FALSE(world.raycast({0.5f, 10.0f, 0.0f}, kDown, 7.9f));  // out of reach
    // A zero direction gives no hit instead of an undefined one.
    EXPECT_FALSE(world.raycast({0.5f, 10.0f, 0.0f}, glm::vec3{0.0f}, 20.0f));
}

TEST(PhysicsWorld_Raycast, FiltersByBodyLayerTriggerAndEnabledFlag) {
    PhysicsWorld world;
    auto ground = makeGround(world);
    RigidBody car(world, 100.0f, Pose{{0.0f, 2.0f, 0.0f}});
    car.setKinematic(true);
    Collider roof(car, BoxShape{{1.0f, 0.2f, 1.0f}});
    // The zone reaches up to y 5, above the roof's top at 2 + 0.2 = 2.2. It is therefore the
    // closest hit, but only for rays that ask for triggers.
    Collider zone(world, BoxShape{{5.0f, 5.0f, 5.0f}});
    zone.setTrigger(true);
    const glm::vec3 above{0.0f, 10.0f, 0.0f};

    EXPECT_EQ(world.raycast(above, kDown, 20.0f)->collider, &roof);
    EXPECT_EQ(world.raycast(above, kDown, 20.0f, {.ignoreBody = &car})->collider, ground.get());
    EXPECT_EQ(world.raycast(above, kDown, 20.0f, {.hitTriggers = true})->collider, &zone);
    roof.setLayer(3);
    // The mask clears bit 3, the layer the roof was just given, so the ray passes through to the
    // ground.
    EXPECT_EQ(world.raycast(above, kDown, 20.0f, {.layers = ~(1u << 3)})->collider, ground.get());
    roof.setEnabled(false);
    // Disabling works on the next query, with no step in between.
    EXPECT_EQ(world.raycast(above, kDown, 20.0f)->collider, ground.get());
}

TEST(PhysicsWorld_Raycast, TellsApartTheCollidersOfACompoundBody) {
    PhysicsWorld world;
    RigidBody body(world, 100.0f);
    body.setKinematic(true);
    Collider left(body, BoxShape{{0.5f, 0.5f, 0.5f}}, Pose{{-2.0f, 0.0f, 0.0f}});
    Collider right(body, SphereShape{0.5f}, Pose{{2.0f, 0.0f, 0.0f}});
    EXPECT_EQ(world.raycast({2.0f, 5.0f, 0.0f}, kDown, 10.0f)->collider, &right);
    EXPECT_EQ(world.raycast({-2.0f, 5.0f, 0.0f}, kDown, 10.0f)->collider, &left);
    // The colliders cover x -2.5 to -1.5 and 1.5 to 2.5. A ray down the middle must miss, since
    // the body has no shape of its own to fill the gap.
    EXPECT_FALSE(world.raycast({0.0f, 5.0f, 0.0f}, kDown, 10.0f));
}

TEST(PhysicsWorld_Mesh, RaysHitAStaticTriangleMeshAndBodiesRestOnIt) {
    // A 20 m square ramp rising 2 m towards +z.
    auto ramp = std::make_shared<const TriangleMesh>(
        std::vector<glm::vec3>{{-10, 0, -10}, {10, 0, -10}, {10, 2, 10}, {-10, 2, 10}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}, "ramp");
    PhysicsWorld world;
    Collider road(world, MeshShape{ramp});
    const auto hit = world.raycast({1.0f, 5.0f, 0.0f}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &road);
    // At z 0 the ray meets the middle of the ramp, halfway up its 2 m rise.
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
    // The slope is 2 / 20 = 0.1. As the ramp climbs towards +z its normal leans towards -z, by
    // about 0.0995.
    EXPECT_NEAR(hit->normal.z, -std::sin(std::atan(0.1f)), 1e-4f);

    RigidBody crate(world, 10.0f, Pose{{0.0f, 2.0f, 0.0f}});
    Collider crateShape(crate, BoxShape{{0.5f, 0.5f, 0.5f}});
    stepFor(world, 2.0f);
    // The half size of 0.5 is measured square to the slope, so straight up it becomes 0.5 /
    // cos(atan(0.1)), about 0.5025, and the centre rests near 1.5025. This holds only if friction
    // keeps the crate at z 0, where the surface is 1 m high.
    EXPECT_NEAR(crate.position().y, 1.0f + 0.5f / std::cos(std::atan(0.1f)), 0.02f);
}

TEST(PhysicsWorld_Contacts, ReportsTheStartOfAContactOnceWithItsPoints) {
    PhysicsWorld world;
    auto ground = makeGround(world);
    RigidBody ball(world, 1.0f, Pose{{0.0f, 1.0f, 0.0f}});
    Collider ballShape(ball, SphereShape{0.5f});
    int starts = 0;
    for (int i = 0; i < 100; ++i) {
        world.step();
        for (const ContactReport& report : world.contactStarts()) {
            ++starts;
            // Which collider comes first in a report is left open, so the expected signs of the
            // normal and the relative velocity are flipped to suit. The ball's 0.5 m fall brings
            // it in at about 3 m/s, well above the 1 m/s asked for.
            const bool ballIsA = report.a == &ballShape;
            EXPECT_EQ(ballIsA ? report.b : report.a, ground.get());
            ASSERT_GE(report.pointCount, 1);
            EXPECT_NEAR(report.points[0].point.y, 0.0f, 0.05f);
            // The normal points from b to a.
            EXPECT_NEAR(report.points[0].normal.y, ballIsA ? 1.0f : -1.0f, 1e-3f);
            // The ball falls onto the ground: relative to it the ground rises.
            EXPECT_GT((ballIsA ? 1.0f : -1.0f) * report.relativeVelocity.y, 1.0f);
        }
    }
    // The ball lies on the ground for most of the 100 steps, yet only the first touch counts.
    EXPECT_EQ(starts, 1);

    // After being switched off and on again it starts anew.
    ballShape.setEnabled(false);
    // No step runs between off and on, so the switch itself must make the world forget the old
    // contact. The ball is then put 1 cm above the ground, to touch again within the ten steps.
    ballShape.setEnabled(true);
    ball.setPosition({0.0f, 0.51f, 0.0f});
    starts = 0;
    for (int i = 0; i < 10; ++i) {
        world.step();
        starts += static_cast<int>(world.contactStarts().size());
    }
    EXPECT_EQ(starts, 1);
}

TEST(PhysicsWorld_Contacts, ColliderDestroyedAfterTheStepReadsAsNullInItsReport) {
    PhysicsWorld world;
    auto ground = makeGround(world);
    RigidBody ball(world, 1.0f, Pose{{0.0f, 0.51f, 0.0f}});
    auto ballShape = std::make_unique<Collider>(ball, SphereShape{0.5f});
    for (int i = 0; i < 50 && world.contactStarts().empty(); ++i) world.step();
    // The span is taken before the collider dies and read afterwards, so the null has to be
    // written into the existing report. The report itself stays in the list, and its other side
    // still names the ground.
    const std::span<const ContactReport> reports = world.contactStarts();
    ballShape.reset();  // as a handler of the report might do
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].a == nullptr || reports[0].b == nullptr);
    EXPECT_TRUE(reports[0].a == ground.get() || reports[0].b == ground.get());
}

TEST(PhysicsWorld_Triggers, ReportsEachEntryOnceAndLetsThingsPassThrough) {
    PhysicsWorld world;
    auto ground = makeGround(world);
    // The gate fills y 2.5 to 3.5, across the path of the ball dropped from y 6.
    Collider gate(world, BoxShape{{2.0f, 0.5f, 2.0f}}, Pose{{0.0f, 3.0f, 0.0f}});
    gate.setTrigger(true);
    RigidBody ball(world, 1.0f, Pose{{0.0f, 6.0f, 0.0f}});
    Collider ballShape(ball, SphereShape{0.5f});
    int entries = 0;
    for (int i = 0; i < 150; ++i) {
        world.step();
        for (const TriggerReport& report : world.triggerEnters()) {
            ++entries;
            EXPECT_EQ(report.trigger, &gate);
            EXPECT_EQ(report.other, &ballShape);
        }
        EXPECT_TRUE(world.contactStarts().empty() || world.contactStarts()[0].a != &gate);
    }
    EXPECT_EQ(entries, 1);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);  // fell through the gate onto the ground
}

TEST(PhysicsWorld_Triggers, TriggerRidingOnABodyMovesWithIt) {
    PhysicsWorld world;
    auto ground = makeGround(world);
    RigidBody car(world, 100.0f, Pose{{0.0f, 5.0f, 0.0f}});
    Collider body(car, BoxShape{{0.5f, 0.5f, 0.5f}});
    // The sphere reaches 0.9 m below the car's origin and the box only 0.5 m, so the sensor dips
    // into the ground when the car lands on its box.
    Collider sensor(car, SphereShape{0.3f}, Pose{{0.0f, -0.6f, 0.0f}});
    sensor.setTrigger(true);
    EXPECT_NEAR(car.centerOfMass().y, 0.0f, 1e-6f);  // the trigger carries no mass
    Collider marker(world, BoxShape{{0.2f, 0.2f, 0.2f}}, Pose{{0.0f, 1.5f, 0.0f}});
    marker.setTrigger(true);
    marker.setEnabled(false);  // only the ground should be entered
    bool enteredGround = false;
    for (int i = 0; i < 100; ++i) {
        world.step();
        for (const TriggerReport& report : world.triggerEnters()) {
            EXPECT_EQ(report.trigger, &sensor);
            enteredGround = enteredGround || report.other == ground.get();
            // Sensor and box overlap all the time, but colliders of one body must not trigger each
            // other.
            EXPECT_NE(report.other, &body);
        }
    }
    EXPECT_TRUE(enteredGround);
}

}  // namespace
}  // namespace engine::physics
