// How every car drives on the proving ground: one table of cars, each
// scenario driven through the player's own inputs.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

/// A drift driver: it steers against a drift angle above `drift` and a yaw
/// rate off `yaw` (rad/s, negative turning left), with these gains.
struct DriftDriver {
    float drift;
    float yaw;
    float driftGain;
    float yawGain;
};
// After a handbrake entry, at full throttle.
constexpr DriftDriver kEntryDriver{4.1f, -1.36f, 5.2f, 2.3f};
// A held left-hand circle, throttle part-open.
constexpr DriftDriver kCircleDriver{29.6f, -0.4f, 3.3f, 3.8f};
constexpr float kCircleThrottle = 0.2f;

class Driving : public ::testing::TestWithParam<CarCase> {
protected:
    Driving() : drive(GetParam().index) {}
    Car& car() { return drive.car(); }
    DrivingFixture drive;
};

TEST_P(Driving, NewCar_IdlesInFirstGearWithoutMoving) {
    // Created in the fixture's first frame; the upshift comes 0.01 s + ShiftTime later.
    EXPECT_EQ(car().gear, 0);
    drive.step(2);
    EXPECT_EQ(car().gear, 0) << "0.04 s after creation";
    drive.step(2);
    EXPECT_EQ(car().gear, 1) << "0.08 s after creation";

    drive.seconds(1.0f);
    const engine::Vec3 start = drive.position();
    float lowest = 10.0f;
    float highest = 0.0f;
    for (int i = 0; i < 250; ++i) {
        drive.step();
        lowest = std::min(lowest, car().enginePitch());
        highest = std::max(highest, car().enginePitch());
    }
    EXPECT_GE(lowest, 0.08f);
    EXPECT_LE(highest, 0.13f);
    EXPECT_LT(glm::length(drive.position() - start), 0.2f);
    EXPECT_EQ(car().gear, 1);
}

TEST_P(Driving, FullThrottle_ShiftsUpToAHundredRunningStraight) {
    drive.seconds(0.5f);
    drive.input().setKey(engine::Key::W, true);
    int highestGear = car().gear;
    bool shiftedDown = false;
    float worstDrift = 0.0f;
    float reached = -1.0f;
    for (int i = 0; i < 600 && reached < 0.0f; ++i) {
        drive.step();
        shiftedDown = shiftedDown || car().gear < highestGear;
        highestGear = std::max(highestGear, car().gear);
        if (i >= 50) worstDrift = std::max(worstDrift, std::abs(car().drift_angle));
        if (drive.dashboardSpeed() >= 100.0f) reached = static_cast<float>(i + 1) * 0.02f;
    }
    std::printf("[ %s ] 0-100 in %.2f s, top gear reached %d\n", GetParam().name, reached, highestGear);
    RecordProperty("zero_to_hundred_s", std::to_string(reached));
    EXPECT_GE(reached, 3.5f);
    EXPECT_LE(reached, 9.0f);
    EXPECT_GE(highestGear, 3);
    EXPECT_FALSE(shiftedDown);
    EXPECT_LT(worstDrift, 10.0f);
}

TEST_P(Driving, Brake_StopsStraightThenBacksAway) {
    ASSERT_TRUE(drive.accelerateTo(100.0f));
    drive.input().setKey(engine::Key::W, false);
    drive.input().setKey(engine::Key::S, true);
    float stopped = -1.0f;
    float worstDrift = 0.0f;
    for (int i = 0; i < 400 && stopped < 0.0f; ++i) {
        drive.step();
        worstDrift = std::max(worstDrift, std::abs(car().drift_angle));
        if (drive.forwardSpeed() <= 0.1f) stopped = static_cast<float>(i + 1) * 0.02f;
    }
    EXPECT_GE(stopped, 2.0f);
    EXPECT_LE(stopped, 5.0f);
    EXPECT_LT(worstDrift, 10.0f);

    const engine::Vec3 stop = drive.position();
    const engine::Vec3 forward = car().transform().forward();
    drive.seconds(2.0f);
    EXPECT_EQ(car().gear, -1);
    EXPECT_LT(glm::dot(drive.position() - stop, forward), -2.0f) << "the held brake reverses";
    EXPECT_LT(drive.forwardSpeed(), -1.0f);
}

float steering(const DrivingFixture& d, const DriftDriver& driver) {
    const float s = driver.driftGain * (d.car().drift_angle - driver.drift) / 40.0f -
                    driver.yawGain * (d.yawRate() - driver.yaw);
    return std::clamp(s, -1.0f, 1.0f);
}

/// Longest unbroken run of the drift condition within `steps`, in seconds.
template <typename Driver>
float longestDrift(DrivingFixture& d, int steps, Driver driver) {
    int run = 0;
    int best = 0;
    for (int i = 0; i < steps; ++i) {
        driver();
        d.step();
        run = d.drifting() ? run + 1 : 0;
        best = std::max(best, run);
    }
    return static_cast<float>(best) * 0.02f;
}

/// A left-hand handbrake entry at `dashboard`: steer in, pull for `pull` s,
/// release, then throttle and counter-steer.
float handbrakeEntry(DrivingFixture& d, float dashboard, float pull) {
    if (!d.accelerateTo(dashboard)) return 0.0f;
    d.input().setKey(engine::Key::W, false);
    d.setSteering(-1.0f);
    d.input().setKey(engine::Key::Space, true);
    d.seconds(pull);
    d.input().setKey(engine::Key::Space, false);
    d.input().setKey(engine::Key::W, true);
    return longestDrift(d, 300, [&] { d.setSteering(steering(d, kEntryDriver)); });
}

TEST_P(Driving, HandbrakeEntry_BreaksTheRearLooseIntoADrift) {
    if (!GetParam().rearDrive) GTEST_SKIP() << "a handbrake entry is a rear-drive manoeuvre";
    // The corners of the entries a player makes: 60 to 80 on the dashboard, a 0.3 to 0.6 s pull.
    for (float dashboard : {60.0f, 80.0f}) {
        for (float pull : {0.3f, 0.6f}) {
            DrivingFixture entry(GetParam().index);
            const float held = handbrakeEntry(entry, dashboard, pull);
            std::printf("[ %s ] handbrake entry at %.0f, %.1f s pull: drift held %.2f s\n", GetParam().name,
                        dashboard, pull, held);
            EXPECT_GE(held, 2.0f) << "entry at " << dashboard << " with a " << pull << " s pull";
        }
    }
}

TEST_P(Driving, CircleDrift_HeldFifteenSecondsWithoutSpinning) {
    if (!GetParam().rearDrive) GTEST_SKIP() << "a held circle drift is a rear-drive manoeuvre";
    ASSERT_TRUE(drive.accelerateTo(60.0f));
    drive.input().setKey(engine::Key::W, false);
    drive.setSteering(-1.0f);
    drive.input().setKey(engine::Key::Space, true);
    drive.seconds(0.4f);
    drive.input().setKey(engine::Key::Space, false);
    // The throttle is held part-open; the driver only steers.
    car().TouchGas = true;
    float turned = 0.0f;
    const float held = longestDrift(drive, 1000, [&] {
        car().ThrottleValue = kCircleThrottle;
        drive.setSteering(steering(drive, kCircleDriver));
        turned += drive.drifting() ? drive.yawRate() * 0.02f : 0.0f;
    });
    std::printf("[ %s ] circle drift held %.2f s, turned %.0f degrees\n", GetParam().name, held,
                glm::degrees(turned));
    RecordProperty("circle_drift_s", std::to_string(held));
    EXPECT_GE(held, 15.0f);
    EXPECT_LT(glm::degrees(turned), -180.0f) << "a circle, not a straight slide";
}

INSTANTIATE_TEST_SUITE_P(EveryCar, Driving, ::testing::ValuesIn(kCars), carCaseName);

}  // namespace
}  // namespace game::testing
