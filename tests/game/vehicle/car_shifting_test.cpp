// Gear-change sequences, blow-off and backfire on a real car.

#include <gtest/gtest.h>

#include "game/vehicle/touch_control.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

// Indices the driving fixture takes to choose its car: the first has no turbo, the second has one.
constexpr int kKestrel = 0;
constexpr int kBrawler = 1;

class CarShifting : public ::testing::Test {
protected:
    explicit CarShifting(int carIndex = kKestrel) : drive(carIndex) { drive.step(10); }  // idling in first gear
    Car& car() { return drive.car(); }
    // Returns a copy, so a value taken before a shift does not change with the body afterwards.
    engine::Vec3 angularVelocity() {
        return car().gameObject().getComponent<engine::physics::RigidBodyComponent>()->angularVelocity();
    }
    DrivingFixture drive;
};

TEST_F(CarShifting, Upshift_DisengagesAtOnceAndChangesGearAfterShiftTime) {
    ASSERT_EQ(car().gear, 1);
    const engine::Vec3 before = angularVelocity();
    // Starting a routine runs it up to its first wait straight away. That is why the clutch, the
    // flag and the rocking are checked before any step.
    car().startRoutine(car().ShiftUp());
    EXPECT_EQ(car().ClutchValue, 1.0f);
    EXPECT_TRUE(car().Shifting);
    EXPECT_GT(glm::length(angularVelocity() - before), 0.05f) << "the body rocks at once";
    EXPECT_FLOAT_EQ(car().RevEngineSound->volume(), 0.4f);
    drive.step(2);
    EXPECT_EQ(car().gear, 1) << "0.04 s into a 0.05 s shift";
    // The third step brings the time to 0.06 s, past the shift time, and the rest of the sequence
    // runs.
    drive.step();
    EXPECT_EQ(car().gear, 2);
    EXPECT_FALSE(car().Shifting);
    EXPECT_EQ(car().ClutchValue, 1.0f) << "a shift at idle lets the clutch in slowly";
}

TEST_F(CarShifting, Upshift_AtHighRevsReengagesAlmostAtOnce) {
    // The pitch of the engine sound stands for the revs, so setting it fakes high revs without
    // having to drive there.
    car().RevEngineSound->setPitch(0.9f);
    car().startRoutine(car().ShiftUp());
    drive.step(3);
    EXPECT_EQ(car().gear, 2);
    EXPECT_EQ(car().ClutchValue, 0.2f);
}

TEST_F(CarShifting, TwoUpshiftsWithinShiftTime_RaiseTheGearByTwo) {
    car().startRoutine(car().ShiftUp());
    drive.step();
    // The first sequence is still waiting. Each one adds a gear of its own when its wait ends, so
    // 1 becomes 3; neither cancels the other.
    car().startRoutine(car().ShiftUp());
    drive.step(4);
    EXPECT_EQ(car().gear, 3);
}

TEST_F(CarShifting, UpshiftInTopGear_KeepsTheGearButDisengagesAndRocks) {
    // Forward gears count from 1, so the number of gears is also the highest gear.
    const int top = static_cast<int>(car().gears.size());
    car().gear = top;
    const engine::Vec3 before = angularVelocity();
    car().startRoutine(car().ShiftUp());
    EXPECT_EQ(car().ClutchValue, 1.0f);
    EXPECT_GT(glm::length(angularVelocity() - before), 0.05f);
    drive.step(3);
    EXPECT_EQ(car().gear, top);
}

TEST_F(CarShifting, Downshift_FromFirstToNeutralToReverseAndNoFurther) {
    // The last entry repeats reverse: the sequence still runs through with clutch and flag, but
    // the gear stops at -1.
    for (int expected : {0, -1, -1}) {
        car().startRoutine(car().ShiftDown());
        EXPECT_TRUE(car().Shifting);
        drive.step(3);
        EXPECT_EQ(car().gear, expected);
        EXPECT_EQ(car().ClutchValue, 1.0f);
        EXPECT_FALSE(car().Shifting);
    }
}

TEST_F(CarShifting, CarRemovedDuringAShiftOnTheControls_IsLeftAlone) {
    auto* controls = drive.engine().find("Controls")->getComponent<TouchControl>();
    ASSERT_NE(controls, nullptr);
    controls->ShiftUp();
    // Destroyed before the shift time has passed. The sequence runs on the controls and so
    // outlives the car; on resuming it has to notice that the car is gone.
    drive.engine().destroy(car().gameObject());
    drive.step(5);  // the sequence resumes after the car is gone
    EXPECT_EQ(drive.engine().findWithTag("Player"), nullptr);
}

TEST_F(CarShifting, ShotBackFire_BangsAndFlames) {
    car().ShotBackFire();
    const engine::audio::AudioSource& bang = *car().BackfireSound;
    EXPECT_TRUE(bang.isPlaying());
    // Volume and pitch vary from bang to bang, so the test checks their ranges and not fixed
    // values.
    EXPECT_GE(bang.volume(), 0.5f);
    EXPECT_LE(bang.volume(), 1.0f);
    EXPECT_GE(bang.pitch(), 1.1f);
    EXPECT_LE(bang.pitch(), 1.3f);
    EXPECT_FLOAT_EQ(car().RevEngineSound->volume(), 0.1f);
    EXPECT_GT(car().Backfire->particleCount(), 0);
    // The second flame is a child of the first and has to be fired along with it.
    auto* second = car().Backfire->gameObject().children().front()->getComponent<ParticleSystemComponent>();
    EXPECT_GT(second->particleCount(), 0);
}

TEST_F(CarShifting, CarWithoutTurbo_NeverBlowsOffAndItsWhistleStaysSilent) {
    ASSERT_FALSE(car().Turbo);
    drive.input().setKey(engine::Key::W, true);
    for (int i = 0; i < 250; ++i) {
        // Three seconds of throttle, then two seconds off it, because the lift is the moment a
        // turbo car would blow off.
        if (i == 150) drive.input().setKey(engine::Key::W, false);
        drive.step();
        ASSERT_EQ(car().TurboSound->volume(), 0.0f);
        ASSERT_FALSE(car().BOVSound->isPlaying());
    }
}

class TurboShifting : public CarShifting {
protected:
    TurboShifting() : CarShifting(kBrawler) {}
};

TEST_F(TurboShifting, LiftAtFullBoost_BothBlowOffsPlayOnceAtFourTimesTheWhistle) {
    ASSERT_TRUE(car().Turbo);
    // High revs together with a loud whistle make this a lift at full boost. The blow-off volume
    // is taken from the whistle: 0.2 times 4 gives 0.8.
    car().RevEngineSound->setPitch(0.95f);
    car().TurboSound->setPitch(0.6f);
    car().TurboSound->setVolume(0.2f);
    car().BOV_played = false;
    car().BOV();
    EXPECT_TRUE(car().FullBoostBOVSound->isPlaying());
    EXPECT_TRUE(car().BOVSound->isPlaying());
    EXPECT_FLOAT_EQ(car().FullBoostBOVSound->volume(), 0.8f);
    EXPECT_FLOAT_EQ(car().BOVSound->volume(), 0.8f);
    EXPECT_TRUE(car().BOV_played);

    // Both sounds are silenced first, so that a playing one afterwards could just come from a
    // second blow-off.
    car().FullBoostBOVSound->Stop();
    car().BOVSound->Stop();
    car().BOV();
    EXPECT_FALSE(car().BOVSound->isPlaying()) << "one blow-off per lift";

    // The touch flag keeps the keyboard routine from clearing the throttle during the step, as no
    // key is held.
    car().TouchGas = true;
    car().ThrottleValue = 1.0f;
    drive.step();
    EXPECT_FALSE(car().BOV_played) << "the throttle re-arms it";
}

TEST_F(TurboShifting, LiftBelowFullBoost_OnlyTheSmallBlowOffPlays) {
    // Lower revs and half the whistle volume of the full-boost case: the large blow-off stays
    // silent and the small one plays at 0.1 times 4.
    car().RevEngineSound->setPitch(0.6f);
    car().TurboSound->setPitch(0.6f);
    car().TurboSound->setVolume(0.1f);
    car().BOV_played = false;
    car().BOV();
    EXPECT_FALSE(car().FullBoostBOVSound->isPlaying());
    EXPECT_TRUE(car().BOVSound->isPlaying());
    EXPECT_FLOAT_EQ(car().BOVSound->volume(), 0.4f);
}

TEST_F(TurboShifting, FullThrottle_BuildsBoostThatCollapsesOnTheClutch) {
    ASSERT_TRUE(drive.accelerateTo(90.0f));
    // Boost builds over time, so the loop waits up to two seconds for it and leaves as soon as it
    // is loud enough.
    for (int i = 0; i < 100 && car().FullBoostSound->volume() < 0.3f; ++i) drive.step();
    EXPECT_GT(car().FullBoostSound->volume(), 0.3f);
    EXPECT_LE(car().FullBoostSound->volume(), 0.7f);
    const float boost = car().FullBoostSound->volume();
    drive.input().setKey(engine::Key::Space, true);  // the handbrake key opens the clutch
    drive.step(3);  // inputs read in one step act from the next
    // Relative to the boost just measured: from 0.5 it must fall below 0.4 within the three steps.
    EXPECT_LT(car().FullBoostSound->volume(), boost * 0.8f);
}

}  // namespace
}  // namespace game::testing
