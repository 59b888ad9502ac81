/*
 * Checks the drivetrain and gearbox rules as plain functions, with no engine or car: inputs go in
 * as numbers and the results are compared directly. Values are chosen on both sides of each
 * threshold, so a changed comparison or constant shows up at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/vehicle/drivetrain.hpp"
#include "game/vehicle/gearbox.hpp"

namespace game {
namespace {

TEST(Drivetrain, Clutch_EngagesSlowlyWhenPullingAway) {
    // From a clutch value of 1, one call leaves 0.91 below a speed of 20 and 0.6 from 20 upwards,
    // so the bite is gentle while pulling away.
    EXPECT_FLOAT_EQ(engageClutch(1.0f, 0.0f), 0.91f);
    EXPECT_FLOAT_EQ(engageClutch(1.0f, 19.9f), 0.91f);
    EXPECT_FLOAT_EQ(engageClutch(1.0f, 20.0f), 0.6f);
}

TEST(Drivetrain, MotorTorque_SplitByDriveTrain) {
    EXPECT_FLOAT_EQ(motorTorques(100.0f, 0.5f).front, 600.0f);
    EXPECT_FLOAT_EQ(motorTorques(100.0f, 0.5f).rear, 600.0f);
    EXPECT_FLOAT_EQ(motorTorques(100.0f, 1.0f).front, 0.0f);
    EXPECT_FLOAT_EQ(motorTorques(100.0f, 0.0f).front, 1200.0f);
    // An even split counts as rear-driven; the front axle takes over just below 0.5.
    EXPECT_FALSE(drivenAxleIsFront(0.5f));
    EXPECT_TRUE(drivenAxleIsFront(0.49f));
}

TEST(Drivetrain, GearTopSpeed_IsOneHundredTenOverTheRatioGoingForwards) {
    // 110 / 2.2 is 50, and the limit itself already counts as above.
    EXPECT_FALSE(aboveGearTopSpeed(1, 2.2f, 49.9f, 20.0f));
    EXPECT_TRUE(aboveGearTopSpeed(1, 2.2f, 50.0f, 20.0f));
    EXPECT_FALSE(aboveGearTopSpeed(0, 2.2f, 80.0f, 20.0f));
    EXPECT_FALSE(aboveGearTopSpeed(-1, 2.2f, 80.0f, -20.0f));
    EXPECT_FALSE(aboveGearTopSpeed(1, 2.2f, 80.0f, -30.0f)) << "a spun car sliding backwards is not pushed further";
}

TEST(Drivetrain, BrakesAndDriveSelection) {
    struct Case {
        bool automatic;
        float vz, throttle, brake, handbrake;
        int gear;
        float front, rear;
        int gearAfter;
    };
    // Full brake gives 2200 front and 1000 rear, and a full handbrake adds 5000 at the rear, hence
    // 6000 in the last row and 2500 for half a handbrake.
    const Case cases[] = {
        // Rolling forwards: the pedal brakes; reverse is left for first.
        {true, 5.0f, 0.0f, 1.0f, 0.0f, 2, 2200.0f, 1000.0f, 2},
        {true, 5.0f, 0.0f, 0.0f, 1.0f, -1, 0.0f, 5000.0f, 1},
        // Standing: the brake selects reverse with the front brakes released.
        {true, 0.0f, 0.0f, 1.0f, 0.0f, 1, 0.0f, 0.0f, -1},
        {true, -3.0f, 1.0f, 0.0f, 0.5f, -1, 0.0f, 2500.0f, 1},
        {true, 0.1f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f, 0},
        // The manual gearbox always brakes and never changes gear.
        {false, -3.0f, 0.0f, 1.0f, 1.0f, -1, 2200.0f, 6000.0f, -1},
    };
    for (const Case& c : cases) {
        const BrakeStep out = brakesAndDriveSelection({c.automatic, c.vz, c.throttle, c.brake, c.handbrake, c.gear});
        EXPECT_FLOAT_EQ(out.front, c.front) << "vz " << c.vz;
        EXPECT_FLOAT_EQ(out.rear, c.rear) << "vz " << c.vz;
        EXPECT_EQ(out.gear, c.gearAfter) << "vz " << c.vz;
    }
}

TEST(Gearbox, RatioOf_ReverseAndNeutralUseFirstGear) {
    const std::vector<float> gears{3.6f, 2.2f, 1.5f};
    // Gear 2 reads index 1, and a gear past the end, such as 9, takes the last ratio.
    EXPECT_FLOAT_EQ(ratioOf(gears, 2), 2.2f);
    EXPECT_FLOAT_EQ(ratioOf(gears, -1), 3.6f);
    EXPECT_FLOAT_EQ(ratioOf(gears, 0), 3.6f);
    EXPECT_FLOAT_EQ(ratioOf(gears, 9), 1.5f);
}

TEST(Gearbox, AutoShift_Thresholds) {
    const float ratio = 2.0f;  // upshift above Speed 35, downshift below 25
    // An upshift needs both the third argument and the speed over their limits: 0.973 is enough at
    // 40 but not at 35.
    EXPECT_FALSE(autoShift(2, ratio, 0.97f, 40.0f, 7000).up);
    EXPECT_TRUE(autoShift(2, ratio, 0.973f, 40.0f, 7000).up);
    EXPECT_FALSE(autoShift(2, ratio, 0.973f, 35.0f, 7000).up);
    EXPECT_TRUE(autoShift(2, ratio, 0.64f, 24.0f, 7000).down);
    EXPECT_FALSE(autoShift(2, ratio, 0.65f, 24.0f, 7000).down);
    EXPECT_FALSE(autoShift(1, ratio, 0.3f, 5.0f, 7000).down) << "never below first";
    EXPECT_FALSE(autoShift(0, ratio, 1.0f, 80.0f, 7000).up) << "neutral is left by the drive selection";
    // With 8000 as the last argument the upshift point moves up, to between 1.1 and 1.12.
    EXPECT_TRUE(autoShift(3, ratio, 1.12f, 40.0f, 8000).up);
    EXPECT_FALSE(autoShift(3, ratio, 1.1f, 40.0f, 8000).up);
}

}  // namespace
}  // namespace game
