// The car's drift report: when it counts as drifting, and when it tells the
// level's scorer at all.

#include <gtest/gtest.h>

#include "engine/ui/register_ui_types.hpp"
#include "game/garage/register_types.hpp"
#include "game/rewards/register_types.hpp"
#include "game/vehicle/drift_report.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

// Only the sideways slip is set. The other members keep their defaults, so the rows below turn on
// this one number.
engine::physics::WheelGroundHit slipping(float sidewaysSlip) {
    engine::physics::WheelGroundHit hit;
    hit.sidewaysSlip = sidewaysSlip;
    return hit;
}

TEST(DriftRule, BothRearWheelsSlidingAtSpeedInAForwardGear) {
    // The inputs are filled by position: rear right contact, rear left contact, speed, gear. An
    // empty contact stands for a wheel in the air.
    struct Case {
        const char* what;
        DriftReportInputs in;
        bool drifting;
    };
    // Each row expecting false breaks a single condition and leaves the others well met, so a
    // failure points at one rule. The limits differ in kind: slip must exceed 0.4 in size, so
    // exactly 0.4 fails while 0.41 passes, but a speed of exactly 20 passes and 19.99 fails.
    const Case cases[] = {
        {"sliding", {slipping(0.41f), slipping(0.41f), 20.0f, 1}, true},
        {"sliding the other way", {slipping(-0.6f), slipping(-0.41f), 80.0f, 4}, true},
        {"slip exactly 0.4", {slipping(0.4f), slipping(0.41f), 50.0f, 2}, false},
        {"left wheel gripping", {slipping(0.5f), slipping(0.39f), 50.0f, 2}, false},
        {"just under speed", {slipping(0.8f), slipping(0.8f), 19.99f, 1}, false},
        {"neutral", {slipping(0.8f), slipping(0.8f), 50.0f, 0}, false},
        {"reverse", {slipping(0.8f), slipping(0.8f), 50.0f, -1}, false},
        {"rear right in the air", {std::nullopt, slipping(0.8f), 50.0f, 2}, false},
        {"rear left in the air", {slipping(0.8f), std::nullopt, 50.0f, 2}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(countsAsDrifting(c.in), c.drifting) << c.what;
}

class DriftReport : public ::testing::Test {
protected:
    // The fixture's car is created here, before a test can call addScorer, so it starts with no
    // scorer to find.
    DriftReport() : drive(0) {}
    /// A scorer placed in the current scene after the car was created.
    DriftReceiver& addScorer() {
        engine::GameObject& holder = drive.engine().activeScene().createObject("Scorer");
        return *holder.addComponent<DriftReceiver>();
    }
    DrivingFixture drive;
};

TEST_F(DriftReport, CarCreatedWithoutAScorer_DrivesOnWithoutOne) {
    EXPECT_FALSE(drive.car().score_manager);
    ASSERT_TRUE(drive.accelerateTo(40.0f)) << "the rest of the driving step runs";
}

TEST_F(DriftReport, CarCreatedWithAScorer_FindsItAndReports) {
    DriftReceiver& scorer = addScorer();
    // The scorer has to be in the scene before this call, because the car looks for it while being
    // created. The 8 m offset keeps the two cars from overlapping.
    Car& car = drive.spawnCar("cars/Kestrel", drive.position() + engine::Vec3{8.0f, 0.0f, 0.0f});
    EXPECT_EQ(car.score_manager.get(), &scorer);

    // Setting the flag first makes the check meaningful: a false afterwards must have been written
    // by the car's report.
    scorer.drifting = true;
    drive.step(10);
    EXPECT_FALSE(scorer.drifting) << "a car standing still is not drifting";
    EXPECT_TRUE(car.hitR.has_value() && car.hitL.has_value()) << "the rear wheels stand on the ground";
}

TEST_F(DriftReport, CarThatTakesNoInput_LeavesTheFlagAlone) {
    DriftReceiver& scorer = addScorer();
    // This car was built before the scorer existed, so the link is made by hand.
    drive.car().score_manager.reset(&scorer);
    drive.car().Driveble = false;
    // A standing car that reported would write false, so a flag still true after the steps shows
    // that nothing was written.
    scorer.drifting = true;
    drive.step(5);
    EXPECT_TRUE(scorer.drifting);
}

TEST_F(DriftReport, InTheMenuScene_LeavesTheFlagAlone) {
    engine::ui::registerUiTypes(drive.engine().types());
    registerGarageTypes(drive.engine().types());
    registerRewardTypes(drive.engine().types());  // the menu's free-cash offer
    drive.engine().loadSceneNow("menu");
    drive.step();
    // The fixture took its own car from the Proving scene when it was built, so the menu's car has
    // to be looked up again by tag.
    engine::GameObject* shown = drive.engine().findWithTag("Player");
    ASSERT_NE(shown, nullptr);
    Car& car = *shown->getComponent<Car>();
    EXPECT_FALSE(car.score_manager) << "the menu has no scorer";

    DriftReceiver& scorer = addScorer();
    car.score_manager.reset(&scorer);
    car.Driveble = true;  // only the scene's name stops the report now
    scorer.drifting = true;
    drive.step(5);
    EXPECT_TRUE(scorer.drifting);
}

TEST_F(DriftReport, HandbrakeEntry_ReportsTheDriftAsItHappens) {
    DriftReceiver& scorer = addScorer();
    drive.car().score_manager.reset(&scorer);
    ASSERT_TRUE(drive.accelerateTo(70.0f));
    EXPECT_FALSE(scorer.drifting) << "driving straight";
    // The slide is provoked in two stages: throttle off, full steering and handbrake for 0.4 s,
    // which is 20 steps, then throttle back on with a little opposite steering to hold it.
    drive.input().setKey(engine::Key::W, false);
    drive.setSteering(-1.0f);
    drive.input().setKey(engine::Key::Space, true);
    drive.seconds(0.4f);
    drive.input().setKey(engine::Key::Space, false);
    drive.input().setKey(engine::Key::W, true);
    drive.setSteering(0.3f);
    Car& car = drive.car();
    int reported = 0;
    // 150 steps of 0.02 s cover 3 s of driving. The flag is compared with the rule after every
    // step, so a report that comes late or sticks fails at the step where it happens.
    for (int i = 0; i < 150; ++i) {
        drive.step();
        // The report reads the contacts of the step before; the car keeps them.
        ASSERT_EQ(scorer.drifting, countsAsDrifting({car.hitR, car.hitL, car.Speed, car.gear})) << "step " << i;
        reported += scorer.drifting ? 1 : 0;
    }
    // 25 steps of 0.02 s make the half second. Without this floor the loop would also pass if the
    // car never slid at all.
    EXPECT_GE(reported, 25) << "at least half a second of the slide counts";
}

}  // namespace
}  // namespace game::testing
