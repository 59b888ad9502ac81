// A car standing on its wheels falls asleep and casts no rays until
// something moves it; woken, it drives exactly as a car that never slept.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace engine::physics {
namespace {

using testing::makeGround;
using testing::stepFor;
using testing::TestChassis;

// An even split holds only for a car standing level with its weight centred between the wheels, so
// the test that uses this load allows 2 % either way.
constexpr float kLoad = TestChassis::kMass * 9.81f / 4.0f;  // N per wheel at rest

// Members are destroyed in reverse order, and the order here relies on that: the world goes last,
// after the cars, crates and colliders built in it, and each crate's box goes before the crate
// body it is attached to.
class WheelRest : public ::testing::Test {
public:
    PhysicsWorld world;
    std::unique_ptr<Collider> ground = makeGround(world);
    // The same car twice, side by side; the second is never let sleep.
    TestChassis parked{world, {0.0f, 0.8f, 0.0f}};
    TestChassis awake{world, {10.0f, 0.8f, 0.0f}};
    std::vector<std::unique_ptr<RigidBody>> crates;
    std::vector<std::unique_ptr<Collider>> crateBoxes;

    // Both cars get the same brakes and the same steps, so they differ only in their place and in
    // being allowed to sleep. That makes the awake car the reference for the sleeping one.
    // Sleeping is forbidden before the first step, so the second car has no chance to doze off
    // while settling.
    WheelRest() {
        awake.body.setSleepingAllowed(false);
        for (TestChassis* car : {&parked, &awake}) car->setBrakes(500.0f);
        stepFor(world, 4.0f);  // settled, then two seconds at rest
    }
};

TEST_F(WheelRest, ParkedCar_FallsAsleep_KeepingItsContactsAndPose) {
    ASSERT_TRUE(parked.body.isSleeping());
    const Pose before = parked.body.pose();
    stepFor(world, 1.0f);
    EXPECT_TRUE(parked.body.isSleeping());
    // Exact equality is intended: a sleeping body is not integrated, so its position must stay bit
    // for bit the same. A tolerance would let a slow creep pass.
    EXPECT_EQ(parked.body.pose().position, before.position);
    for (auto& wheel : parked.wheels) {
        ASSERT_TRUE(wheel->isGrounded());
        // The wheels must go on reporting the load they carried when the car fell asleep, since
        // code that reads the contact cannot tell whether a ray was cast this step.
        EXPECT_NEAR(wheel->groundHit()->force, kLoad, 0.02f * kLoad);
        EXPECT_EQ(wheel->angularVelocity(), 0.0f);
    }
    // Falling asleep must not freeze the car at a height where the suspension had yet to settle;
    // the awake car shows the true rest height.
    EXPECT_NEAR(parked.body.position().y, awake.body.position().y, 1e-4f);
}

// Both setters receive a value that really differs from the old one, so a plain inequality test in
// them would wake the car. The brake goes from 500 to 500.01, a relative change of 0.00002, well
// below a ten-thousandth.
TEST_F(WheelRest, DriveChangesSmallerThanATenThousandth_LeaveItAsleep) {
    parked.wheel(TestChassis::FL).setSteerAngle(1e-6f);
    parked.setBrakes(500.01f);
    stepFor(world, 0.2f);
    EXPECT_TRUE(parked.body.isSleeping());
}

// What wakes a parked car, done to both cars alike: the one that slept must
// then move as the one that never did.
struct Waker {
    const char* name;
    // The fixture is passed along so that a waker can leave crates in it that outlive the call;
    // wakers that act on the car alone ignore it.
    std::function<void(WheelRest& test, TestChassis& car)> apply;
};

// GoogleTest finds this by argument lookup and prints the name for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const Waker& waker, std::ostream* out) { *out << waker.name; }

class WheelRestWakers : public WheelRest, public ::testing::WithParamInterface<Waker> {};

// Displacements are compared rather than positions because the cars stand 10 m apart. Both wakers
// are applied before the next step, so neither car gets a head start.
TEST_P(WheelRestWakers, WokenCar_MovesAsOneThatNeverSlept) {
    ASSERT_TRUE(parked.body.isSleeping());
    const glm::vec3 parkedStart = parked.body.position();
    const glm::vec3 awakeStart = awake.body.position();
    GetParam().apply(*this, parked);
    GetParam().apply(*this, awake);
    stepFor(world, 1.5f);
    EXPECT_FALSE(parked.body.isSleeping());
    const glm::vec3 parkedMove = parked.body.position() - parkedStart;
    const glm::vec3 awakeMove = awake.body.position() - awakeStart;
    // Without this check a waker that moved neither car would pass the comparison below with two
    // zero displacements.
    EXPECT_GT(glm::length(awakeMove), 0.05f) << "the waker moves a car";
    // The length of the difference catches a wrong direction as well as a wrong distance.
    EXPECT_NEAR(glm::length(parkedMove - awakeMove), 0.0f, 0.01f);
    EXPECT_NEAR(parked.forwardSpeed(), awake.forwardSpeed(), 0.01f);
}

// The cases reach the car in different ways: through wheel settings, through a force on the body,
// through a collision with the body, and through an obstacle that just a wheel's ray can notice.
// Their names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Wheels, WheelRestWakers,
    ::testing::Values(Waker{"Throttle",
                            [](WheelRest&, TestChassis& car) {
                                car.setBrakes(0.0f);
                                car.setRearMotor(400.0f);
                            }},
                      Waker{"BrakesOffSteeredAndPushed",
                            [](WheelRest&, TestChassis& car) {
                                car.setBrakes(0.0f);
                                car.wheel(TestChassis::FL).setSteerAngle(20.0f);
                                car.wheel(TestChassis::FR).setSteerAngle(20.0f);
                                car.body.addForce({0.0f, 0.0f, 3.0e5f});
                            }},
                      Waker{"HitFromBehind",
                            [](WheelRest& test, TestChassis& car) {
                                // The crate starts 4 m back and moves at 8 m/s, so it arrives
                                // within half a second, well inside the 1.5 s that the test runs.
                                const Pose at{car.body.position() + glm::vec3{0.0f, 0.2f, -4.0f}};
                                auto& crate = test.crates.emplace_back(std::make_unique<RigidBody>(test.world, 2000.0f, at));
                                test.crateBoxes.push_back(std::make_unique<Collider>(*crate, BoxShape{{0.5f, 0.5f, 0.5f}}));
                                crate->setVelocity({0.0f, 0.0f, 8.0f});
                            }},
                      Waker{"CrateSlidUnderAFrontWheel",
                            [](WheelRest& test, TestChassis& car) {
                                // Low enough to pass under the body: only the wheel's ray meets it.
                                const Pose at{car.body.position() * glm::vec3{1, 0, 1} + glm::vec3{-3.0f, 0.15f, 1.3f}};
                                // The car's height is multiplied away, which puts the crate's
                                // centre at 0.15 m. With half extents of 0.15 m it then slides on
                                // the ground.
                                auto& crate = test.crates.emplace_back(std::make_unique<RigidBody>(test.world, 2000.0f, at));
                                test.crateBoxes.push_back(std::make_unique<Collider>(*crate, BoxShape{{0.15f, 0.15f, 0.15f}}));
                                // Before friction, 4.6 m/s covers the 3 m to the car's centre line
                                // in about 0.65 s.
                                crate->setVelocity({4.6f, 0.0f, 0.0f});
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelRest, GroundMovedOrRemovedUnderIt_WakesIt) {
    const float restHeight = parked.body.position().y;
    // Nothing touches the car's body here; the change reaches it through the collider its wheels
    // stand on.
    ground->setPose(Pose{{0.0f, -0.7f, 0.0f}});  // the ground rises by 0.3 m
    stepFor(world, 1.0f);
    EXPECT_NEAR(parked.body.position().y, restHeight + 0.3f, 0.01f);
    EXPECT_NEAR(parked.body.position().y, awake.body.position().y, 0.01f);

    stepFor(world, 3.0f);
    // The car must be asleep again first, or removing the ground would say nothing about waking.
    ASSERT_TRUE(parked.body.isSleeping()) << "at rest again";
    ground.reset();
    stepFor(world, 0.5f);
    // The limit counts from the first rest height, but the car now stands 0.3 m above it, so it
    // has to drop more than 0.8 m. Free fall gives about 1.2 m in half a second.
    EXPECT_LT(parked.body.position().y, restHeight - 0.5f) << "falls with its ground gone";
    EXPECT_FALSE(parked.wheel(TestChassis::RL).isGrounded());
}

TEST_F(WheelRest, WheelSpinningInTheAir_KeepsItsBodyAwake) {
    // Two cars resting on pedestals, wheels in the air; one spins its rear wheels.
    const auto pedestal = [this](float x) {
        // The box has half extents of 0.5 m, so its top is at 2.0 m, just below a body placed at
        // 2.2 m. Wheels that touch the ground from a body height near 0.8 m hang well clear of it.
        return std::make_unique<Collider>(world, BoxShape{{0.5f, 0.5f, 0.5f}}, Pose{{x, 1.5f, 0.0f}});
    };
    const std::unique_ptr<Collider> left = pedestal(-10.0f);
    const std::unique_ptr<Collider> right = pedestal(-20.0f);
    TestChassis spinning{world, {-10.0f, 2.2f, 0.0f}};
    TestChassis still{world, {-20.0f, 2.2f, 0.0f}};
    spinning.setRearMotor(20.0f);
    stepFor(world, 5.0f);
    EXPECT_FALSE(spinning.wheel(TestChassis::RL).isGrounded());
    EXPECT_GT(spinning.wheel(TestChassis::RL).angularVelocity(), 10.0f);
    EXPECT_FALSE(spinning.body.isSleeping());
    // The control case: it proves that resting on a pedestal permits sleep, so the spin alone
    // accounts for the other car staying awake.
    EXPECT_TRUE(still.body.isSleeping()) << "the same car without the spin sleeps";
}

}  // namespace
}  // namespace engine::physics
