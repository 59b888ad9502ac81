/*
 * Feeds hand-set inputs to stepEngine one step at a time and compares the returned wheel torque,
 * pitch and event flags with worked values. The shared fixture holds the inputs, a flat torque
 * curve and a seeded random source, so a test changes just the fields it is about. Pitch is not
 * kept in the fixture: tests that run many steps pass each returned pitch into the next call.
 * Expected values are written as formulas, so a change to a constant in the model shows up here.
 */
#include <gtest/gtest.h>

#include "game/vehicle/engine_model.hpp"

namespace game {
namespace {

// Baseline is first gear with power equal to basePower, so torque shows no power boost unless a
// test asks for one.
class EngineModel : public ::testing::Test {
protected:
    EngineModel() {
        in.gear = 1;
        in.ratio = 3.6f;
        in.maxRpm = 7000;
        in.power = 200.0f;
        in.basePower = 200;
        // Only the address is stored, so a test that swaps in its own curve must keep that curve
        // alive until its last step.
        in.torqueCurve = &flat;
    }
    EngineStep step(float pitch) { return stepEngine(in, pitch, random); }

    // One key makes the curve 1.0 at every pitch, which takes it out of the torque sums.
    TorqueCurve flat{{{0.0f, 1.0f}}};
    EngineInputs in;
    // The fixed seed makes backfire results repeatable. Steps in a test share this source, so
    // adding a step can change later draws.
    engine::Random random{7};
};

TEST_F(EngineModel, Launch_TorqueIsTwiceThePowerAtStandstillAndRisesWithTheClutch) {
    in.throttle = 1.0f;
    in.clutch = 1.0f;
    EXPECT_FLOAT_EQ(step(0.1f).whp, 0.0f) << "clutch fully out after the upshift";
    in.clutch = 0.0f;
    EXPECT_FLOAT_EQ(step(0.1f).whp, 400.0f);
    in.clutch = 0.91f;
    // Torque scales with how far the clutch is in: 1 - 0.91 leaves 0.09 of the 400 available at
    // rest.
    EXPECT_NEAR(step(0.1f).whp, 0.09f * 400.0f, 1e-3f);
    in.speed = 20.0f;
    in.clutch = 0.0f;
    // The standstill factor of 2 has shrunk to about 1.09 here, giving roughly 218.2.
    EXPECT_FLOAT_EQ(step(0.5f).whp, 200.0f * (1.0f / 11.0f + 1.0f)) << "launch formula up to Speed 20";
}

TEST_F(EngineModel, ForwardTorque_FollowsCurveRatioAndBoost) {
    const TorqueCurve curve({{0.0f, 0.5f}, {1.0f, 1.0f}});
    in.torqueCurve = &curve;
    in.gear = 2;
    in.ratio = 2.4f;
    in.speed = 40.0f;
    in.rpm = 300.0f;
    in.throttle = 1.0f;
    in.clutch = 0.0f;  // pitch stays as it is
    in.boostVolume = 0.7f;
    const EngineStep out = step(0.6f);
    EXPECT_FLOAT_EQ(out.pitch, 0.6f);
    // Boost gives 1.175, the ratio 0.4 + 0.1 = 0.5, and the curve at pitch 0.6 is 0.5 + 0.6 * 0.5
    // = 0.8, so the torque is 94.
    EXPECT_FLOAT_EQ(out.whp, 200.0f * (1.0f + 0.25f * 0.7f) * (2.4f / 6.0f + 0.1f) * 0.8f);
}

TEST_F(EngineModel, RevCeiling_GivesEngineBrakingWhateverTheThrottle) {
    // 150 / 3.6 = 41.67: the ceiling is rpm 406.7.
    EXPECT_TRUE(passesRevCeiling(406.0f, 3.6f, 7000));
    EXPECT_FALSE(passesRevCeiling(407.0f, 3.6f, 7000));
    // Above the ceiling for this ratio, so the same -30 must come out at no throttle, at full
    // throttle and in reverse.
    in.rpm = 420.0f;
    in.speed = 40.0f;
    for (float throttle : {0.0f, 1.0f}) {
        in.throttle = throttle;
        EXPECT_FLOAT_EQ(step(0.9f).whp, -30.0f);
    }
    in.gear = -1;
    EXPECT_FLOAT_EQ(step(0.9f).whp, -30.0f);
}

TEST_F(EngineModel, ClutchEngaged_EngineFollowsTheWheels) {
    in.clutch = 0.5f;
    in.rpm = 261.0f;  // (261 / 9 + 1) / (145 / 3.6) = 0.745, halved by the clutch
    // The wheels ask for about 0.372. One step closes 9% of the gap, so a pitch of 0.5 drops to
    // about 0.4885.
    const float target = 0.5f * 30.0f / (145.0f / 3.6f);
    EXPECT_FLOAT_EQ(step(0.5f).pitch, 0.5f + (target - 0.5f) * 0.09f);
    in.throttle = 1.0f;
    // Throttle adds about 0.063 on top of the pull towards the wheels, so the pitch rises to about
    // 0.552.
    EXPECT_FLOAT_EQ(step(0.5f).pitch, 0.5f + (target - 0.5f) * 0.09f + 1.0f / 19.0f * 0.5f * 2.4f);
    in.clutch = 0.0f;
    EXPECT_FLOAT_EQ(step(0.5f).pitch, 0.5f) << "a fully engaged clutch leaves the pitch alone";
}

TEST_F(EngineModel, Limits_BounceThePitch) {
    struct Case {
        int gear;
        bool shifting;
        bool launch;
        float clutch;
        float pitch;
        float expected;
        bool bounced;
    };
    const Case cases[] = {
        {1, false, false, 0.0f, 1.0f, 0.85f, true},   // limiter in gear
        {1, true, false, 0.0f, 0.5f, 0.485f, true},   // while shifting
        {1, true, false, 0.0f, 0.15f, 0.15f, false},  // low revs while shifting
        {0, false, false, 0.0f, 1.0f, 0.81f, true},   // limiter in neutral
        {0, false, true, 0.0f, 0.75f, 0.62f, true},   // launch control hold
    };
    // Each row sets every field the table varies, so nothing carries over from the row before.
    for (const Case& c : cases) {
        in.gear = c.gear;
        in.shifting = c.shifting;
        in.launchControl = c.launch;
        in.clutch = c.clutch;
        const EngineStep out = step(c.pitch);
        EXPECT_NEAR(out.pitch, c.expected, 1e-6f) << "gear " << c.gear << " pitch " << c.pitch;
        EXPECT_EQ(out.bounced, c.bounced);
    }
}

TEST_F(EngineModel, Backfires_ComeOnlyAboveSevenTenthsAtTheirChance) {
    in.gear = 1;
    in.shifting = true;
    int high = 0;
    int low = 0;
    for (int i = 0; i < 8000; ++i) {
        high += step(0.9f).backfire ? 1 : 0;
        low += step(0.6f).backfire ? 1 : 0;
    }
    EXPECT_EQ(low, 0);
    // About 1000 of 8000 steps should backfire. The tolerance accepts 840 to 1160, far wider than
    // random spread at this sample size.
    EXPECT_NEAR(high / 8000.0, 1.0 / 8.0, 0.02);
}

TEST_F(EngineModel, Neutral_IdlesAndFallsAtSpeed) {
    in.gear = 0;
    float p = 0.3f;
    for (int i = 0; i < 100; ++i) p = step(p).pitch;
    // The fall is 0.01 a step, so idle can sit up to one step away from 0.1, hence a tolerance
    // just above 0.01.
    EXPECT_NEAR(p, 0.1f, 0.011f);

    in.throttle = 1.0f;
    in.speed = 25.0f;
    EXPECT_FLOAT_EQ(step(0.5f).pitch, 0.49f) << "at Speed >= 20 the pitch falls 0.01 even at full throttle";
    in.speed = 10.0f;
    EXPECT_FLOAT_EQ(step(0.5f).pitch, 0.5f + 1.0f / 19.0f - 0.01f);
    // Below idle the 0.01 fall is left out, so the throttle's gain arrives whole.
    EXPECT_FLOAT_EQ(step(0.05f).pitch, 0.05f + 1.0f / 19.0f);
}

// Revs climb more slowly than in plain neutral, 1/25 against 1/19 a step. The bounce at 0.75 is
// checked in Limits_BounceThePitch.
TEST_F(EngineModel, LaunchControl_RevsUpToThreeQuarters) {
    in.gear = 0;
    in.launchControl = true;
    in.throttle = 1.0f;
    EXPECT_FLOAT_EQ(step(0.5f).pitch, 0.5f + 1.0f / 25.0f - 0.01f);
    EXPECT_FLOAT_EQ(step(0.08f).pitch, 0.08f + 1.0f / 25.0f);
    EXPECT_FLOAT_EQ(step(0.5f).whp, 0.0f);
}

TEST_F(EngineModel, FirstGearAtRest_IdlesNearOneTenth) {
    in.clutch = 0.2f;
    float p = 0.5f;
    for (int i = 0; i < 200; ++i) {
        p = step(p).pitch;
        // The test eases the clutch in itself, 9% a step, because stepEngine is handed the clutch
        // as an input.
        in.clutch -= in.clutch * 0.09f;
    }
    EXPECT_NEAR(p, 0.1f, 0.01f);
}

TEST_F(EngineModel, Reverse_UsesTheBrakePedalWithTheAutomaticGearbox) {
    in.gear = -1;
    in.power = 260.0f;  // NOS counts only forwards
    in.boostVolume = 0.7f;
    in.brake = 1.0f;
    in.throttle = 0.5f;
    in.autoGearBox = true;
    const float share = 3.6f / 6.0f + 0.1f;
    // Full brake gives -0.7 * 200 = -140. Using power instead of basePower would give -182.
    EXPECT_FLOAT_EQ(step(0.2f).whp, -share * 200.0f);
    in.autoGearBox = false;
    // With the manual gearbox the half-pressed throttle drives instead, giving -70.
    EXPECT_FLOAT_EQ(step(0.2f).whp, -share * 0.5f * 200.0f);
}

TEST_F(EngineModel, Reverse_PitchFollowsWheelsFaster) {
    in.gear = -1;
    in.clutch = 0.0f;
    in.rpm = 261.0f;
    const float target = 30.0f / (145.0f / 3.6f);
    // A clutch value of 0 freezes the pitch in first gear, but in reverse it still closes 20% of
    // the gap: 0.3 becomes about 0.389.
    EXPECT_FLOAT_EQ(step(0.3f).pitch, 0.3f + (target - 0.3f) * 0.2f);
    in.rpm = 400.0f;  // asks for 1.13, clamped to the limit + 0.01
    EXPECT_FLOAT_EQ(step(0.9f).pitch, 0.9f + (1.01f - 0.9f) * 0.2f);
}

}  // namespace
}  // namespace game
