// A car left standing with its handbrake on falls asleep in the physics; a
// driver getting back in, or something running into it, must find it
// driving exactly as a car that never slept. One kept awake, standing as in
// traffic, must not mark its body or wheels as moved while nothing moves.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/components/box_collider_component.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

using engine::physics::BoxColliderComponent;
using engine::physics::RigidBodyComponent;

// Neither pointer is checked, so the car must have its rigid body component and the component must
// already have built its body.
engine::physics::RigidBody& bodyOf(Car& car) { return *car.gameObject().getComponent<RigidBodyComponent>()->body(); }

/// The same car on the proving ground twice, parked with the handbrake
/// held; the second is never let sleep.
class CarParking : public ::testing::Test {
protected:
    CarParking() {
        // Sleeping is forbidden before the wait, otherwise this car would fall asleep along with
        // the other one.
        bodyOf(never.car()).setSleepingAllowed(false);
        both([](DrivingFixture& drive) {
            // The key is not released here, so each test starts with the handbrake still on after
            // 250 steps of standing.
            drive.input().setKey(engine::Key::Space, true);
            drive.seconds(5.0f);
        });
    }
    // Each fixture has its own engine, so running the action to its end on one car and then on the
    // other does not mix their worlds.
    void both(const std::function<void(DrivingFixture&)>& act) {
        act(slept);
        act(never);
    }
    // Distances are measured from each car's own resting place, so a small difference in how the
    // two settled does not count as a difference in driving.
    engine::Vec3 moved(DrivingFixture& drive, const engine::Vec3& from) { return drive.position() - from; }

    DrivingFixture slept{0};
    DrivingFixture never{0};
};

TEST_F(CarParking, DriverBackIn_DrivesOffAsACarThatNeverSlept) {
    // Both states are asserted first, because comparing two sleeping or two waking cars would
    // prove nothing.
    ASSERT_TRUE(bodyOf(slept.car()).isSleeping());
    ASSERT_FALSE(bodyOf(never.car()).isSleeping());
    const engine::Vec3 sleptStart = slept.position();
    const engine::Vec3 neverStart = never.position();
    both([](DrivingFixture& drive) {
        drive.input().setKey(engine::Key::Space, false);
        drive.input().setKey(engine::Key::W, true);
        drive.seconds(3.0f);
    });
    // The waking car must really have driven off. Otherwise two cars that both stayed put would
    // pass the comparisons below.
    EXPECT_GT(never.dashboardSpeed(), 30.0f);
    EXPECT_NEAR(slept.dashboardSpeed(), never.dashboardSpeed(), 0.5f);
    // The two displacements are subtracted as vectors, so going equally far in another direction
    // fails too. The tolerance is 5 cm after 3 s of driving.
    EXPECT_NEAR(glm::length(moved(slept, sleptStart) - moved(never, neverStart)), 0.0f, 0.05f);
    EXPECT_EQ(slept.car().gear, never.car().gear);
}

TEST_F(CarParking, RunIntoFromBehind_IsPushedAsACarThatNeverSlept) {
    ASSERT_TRUE(bodyOf(slept.car()).isSleeping());
    const engine::Vec3 sleptStart = slept.position();
    const engine::Vec3 neverStart = never.position();
    both([](DrivingFixture& drive) {
        engine::GameObject& crate = drive.engine().activeScene().createObject("Crate");
        const engine::Transform& car = drive.car().transform();
        // The crate starts 5 m behind the car's position, raised 0.6 m, and heads for it at 10
        // m/s. At that speed the 5 m take 0.5 s, which leaves about 1 s of the 1.5 s run for the
        // push.
        crate.transform().setPosition(car.position() - car.forward() * 5.0f + engine::Vec3(0.0f, 0.6f, 0.0f));
        auto* body = crate.addComponent<RigidBodyComponent>();
        body->setMass(3000.0f);
        crate.addComponent<BoxColliderComponent>();
        body->setVelocity(car.forward() * 10.0f);
        drive.seconds(1.5f);
    });
    // This shows that the crate arrived and moved the car, so the next check does not compare two
    // untouched cars.
    EXPECT_GT(glm::length(moved(never, neverStart)), 0.3f);
    EXPECT_NEAR(glm::length(moved(slept, sleptStart) - moved(never, neverStart)), 0.0f, 0.05f);
}

TEST_F(CarParking, KeptAwakeAndStanding_BodyAndWheelsKeepTheirPoseStamps_TillItDrivesOff) {
    Car& car = never.car();
    const std::array<engine::Transform*, 5> parts{&car.transform(), car.FLWheel, car.FRWheel, car.RLWheel,
                                                  car.RRWheel};
    // The stamps are returned by value, so an earlier result stays as it was while the car moves
    // on and the two can be compared.
    const auto stamps = [&parts] {
        std::array<std::uint64_t, 5> now{};
        for (std::size_t i = 0; i < parts.size(); ++i) now[i] = parts[i]->poseStamp();
        return now;
    };
    // Checked before the first call of stamps, which dereferences every entry.
    for (engine::Transform* part : parts) ASSERT_NE(part, nullptr);
    const auto standing = stamps();
    never.seconds(1.0f);
    EXPECT_EQ(stamps(), standing) << "0 is the body, then FL, FR, RL, RR";

    never.input().setKey(engine::Key::Space, false);
    never.input().setKey(engine::Key::W, true);
    // The car is brought up to speed first, so the body and all four wheels should be moving
    // during every step examined below.
    ASSERT_TRUE(never.accelerateTo(10.0f));
    for (int step = 0; step < 5; ++step) {
        // Taking the stamps around one step at a time catches a part that misses a single update,
        // which a comparison over all five steps would hide.
        const auto before = stamps();
        never.step();
        const auto after = stamps();
        for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_NE(after[i], before[i]) << "part " << i << " step " << step;
    }
}

}  // namespace
}  // namespace game::testing
