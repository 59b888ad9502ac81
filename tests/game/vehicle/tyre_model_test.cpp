/*
 * Checks the tyre model as plain functions, with no engine or car. Each test fills a TyreInputs,
 * usually through rear(), and compares the sideways and forward stiffness that the normal and race
 * models return for it. Expected values are mostly written as the arithmetic that leads to them,
 * so a changed constant shows up in the term it belongs to. The handbrake kick is the one part
 * with state, which the caller keeps and passes back in at every step. The last tests feed in
 * broken numbers and check the drift angle and push.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "game/vehicle/tyre_model.hpp"

namespace game {
namespace {

// Sets only the two speeds; the other fields keep their defaults, which stand for a rear wheel on
// a dry road with no throttle, handbrake, slip or kick.
TyreInputs rear(float vx, float vz) {
    TyreInputs in;
    in.sidewaysSpeed = vx;
    in.forwardSpeed = vz;
    return in;
}

TEST(TyreModel, StraightDriving_BaseStiffness) {
    TyreInputs in = rear(0.0f, 20.0f);
    EXPECT_FLOAT_EQ(normalTyreStiffness(in).sideways, 2.25f);
    EXPECT_FLOAT_EQ(normalTyreStiffness(in).forward, 3.6f);
    in.frontWheel = true;
    EXPECT_NEAR(normalTyreStiffness(in).sideways, 2.583f, 5e-4f);
    // Full snow halves the forward stiffness, 3.6 to 1.8. The wheel is still a front one here, and
    // its dry forward value is the same 3.6 as the rear's.
    in.snow = 1.0f;
    EXPECT_FLOAT_EQ(normalTyreStiffness(in).forward, 1.8f);
    in.snow = -3.0f;  // a broken level value reads as dry
    EXPECT_FLOAT_EQ(normalTyreStiffness(in).forward, 3.6f);
}

TEST(TyreModel, Handbrake_LocksTheRearSidewaysGrip) {
    TyreInputs in = rear(2.0f, 15.0f);
    in.handbrake = 0.3f;
    EXPECT_FLOAT_EQ(normalTyreStiffness(in).sideways, 0.4f);
    EXPECT_FLOAT_EQ(raceTyreStiffness(in).sideways, 0.1f);
    // Snow halves the normal model's locked grip as well, from 0.4 to 0.2.
    in.snow = 1.0f;
    EXPECT_FLOAT_EQ(normalTyreStiffness(in).sideways, 0.2f);
    EXPECT_FLOAT_EQ(raceTyreStiffness(in).sideways, 0.1f) << "race handbrake ignores the snow";
    in.frontWheel = true;
    EXPECT_GT(normalTyreStiffness(in).sideways, 0.4f) << "the front keeps its grip";
}

TEST(TyreModel, RearSlideAngleThresholdsAtFullThrottle) {
    // vz = 0: slide angle A = |vx| × 90, and the clamp keeps c = 0, so the
    // plain rear sideways stiffness is 2.25.
    struct Case {
        float angle, sideways, forward;
    };
    // About 1.909 at full throttle. It raises the sideways stiffness from 2.25 to about 4.30 at
    // 130 degrees, and the further 1.5 at 145 makes that about 6.44. The forward stiffness drops
    // to about 3.27 from 140 on. Each threshold belongs to the upper range, which is why 129 and
    // 130 are both listed.
    const float boost = 1.0f / 1.1f + 1.0f;
    const Case cases[] = {
        {129.0f, 2.25f, 3.6f},
        {130.0f, 2.25f * boost, 3.6f},
        {140.0f, 2.25f * boost, 3.6f / 1.1f},
        {145.0f, 2.25f * boost * 1.5f, 3.6f / 1.1f},
    };
    for (const Case& c : cases) {
        TyreInputs in = rear(c.angle / 90.0f, 0.0f);
        in.throttle = 1.0f;
        const TyreStiffness s = normalTyreStiffness(in);
        EXPECT_NEAR(s.sideways, c.sideways, 1e-5f) << "angle " << c.angle;
        EXPECT_NEAR(s.forward, c.forward, 1e-5f) << "angle " << c.angle;
    }
}

TEST(TyreModel, LeftSlidesLoseLessRearGripThanRight) {
    const float right = normalTyreStiffness(rear(8.0f, 10.0f)).sideways;
    const float left = normalTyreStiffness(rear(-8.0f, 10.0f)).sideways;
    EXPECT_FLOAT_EQ(right, 2.7f / (8.0f / 2.8f / 11.0f * 0.6f + 1.0f) / 1.2f);
    // A left slide counts only up to forward speed / 2.8, here 10 / 2.8 = 3.57 m/s, while the
    // right slide counts its full 8. That leaves about 2.10 on the left against 1.95 on the right.
    EXPECT_FLOAT_EQ(left, 2.7f / (10.0f / 2.8f / 2.8f / 11.0f * 0.6f + 1.0f) / 1.2f);
    EXPECT_GT(left, right);
    // 3 m/s lies inside the tighter left bound of 3.57, so neither side is cut and the two agree.
    EXPECT_FLOAT_EQ(normalTyreStiffness(rear(-3.0f, 10.0f)).sideways,
                    normalTyreStiffness(rear(3.0f, 10.0f)).sideways) << "symmetric inside both bounds";
}

TEST(TyreModel, SlipsAndKickReduceGrip) {
    TyreInputs in = rear(0.0f, 20.0f);
    in.forwardSlip = -0.5f;
    in.sidewaysSlip = 0.4f;
    in.kick = 1.0f;
    const TyreStiffness normal = normalTyreStiffness(in);
    // Together the slips and the kick bring the sideways stiffness from 2.25 down to about 0.33,
    // and the forward one from 3.6 to about 0.67.
    EXPECT_FLOAT_EQ(normal.sideways, 2.7f / (2.9f + 1.2f) / 2.0f);
    EXPECT_FLOAT_EQ(normal.forward, 3.6f / 1.8f / 3.0f);
    const TyreStiffness race = raceTyreStiffness(in);
    EXPECT_FLOAT_EQ(race.sideways, 9.0f / (0.55f + 1.9f));
    EXPECT_FLOAT_EQ(race.forward, 5.6f / 1.56f / 2.0f);
    in.frontWheel = true;
    // Front and rear share the divisor 2.45 in the race model and differ in the base: 3.2 gives
    // about 1.31, 9.0 about 3.67.
    EXPECT_FLOAT_EQ(raceTyreStiffness(in).sideways, 3.2f / 2.45f);
}

TEST(TyreModel, HandbrakeKick_StartsOnReleaseAndFadesOverTwentyFiveSteps) {
    float kick = 0.0f;
    bool kicked = false;
    stepHandbrakeKick(kick, kicked, 0.0f);
    EXPECT_EQ(kick, 1.0f) << "a new car kicks in its first step";
    // Holding the handbrake clears kicked, which arms the next release to set the kick back to 1.
    for (int i = 0; i < 5; ++i) stepHandbrakeKick(kick, kicked, 1.0f);
    EXPECT_FALSE(kicked);
    const float held = kick;
    stepHandbrakeKick(kick, kicked, 0.0f);
    EXPECT_EQ(kick, 1.0f) << "released after " << held;
    // The kick loses 0.04 a step, so 25 steps use up the 1. Rounding leaves it a hair below zero,
    // and there it must stay instead of falling further, since it feeds into the stiffness.
    for (int i = 0; i < 25; ++i) stepHandbrakeKick(kick, kicked, 0.0f);
    EXPECT_LT(kick, 0.0f);
    EXPECT_GT(kick, -1e-6f);
    const float settled = kick;
    stepHandbrakeKick(kick, kicked, 0.0f);
    EXPECT_EQ(kick, settled);
}

TEST(TyreModel, BrokenInputs_GiveFiniteNonNegativeStiffness) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(TyreInputs&)> spoil;
    };
    const Case cases[] = {
        {"throttle below -1.1 in a wide slide", [](TyreInputs& in) { in.throttle = -5.0f; }},
        {"throttle 1e40 read as infinity", [](TyreInputs& in) { in.throttle = -kInf; }},
        {"NaN snow", [](TyreInputs& in) { in.snow = kNaN; }},
        {"NaN slide speed", [](TyreInputs& in) { in.sidewaysSpeed = kNaN; }},
        {"infinite forward speed", [](TyreInputs& in) { in.forwardSpeed = kInf; }},
        {"NaN slips", [](TyreInputs& in) { in.forwardSlip = in.sidewaysSlip = kNaN; }},
        {"kick of -1", [](TyreInputs& in) { in.kick = -1.0f; }},
        {"NaN kick", [](TyreInputs& in) { in.kick = kNaN; }},
    };
    for (const Case& c : cases) {
        for (const bool front : {false, true}) {
            // 1.6 × 90 = 144 degrees, past the 130 and 140 thresholds, so a bad throttle reaches
            // the slide terms instead of being skipped.
            TyreInputs in = rear(1.6f, 0.0f);  // slide angle 144 degrees
            in.frontWheel = front;
            c.spoil(in);
            for (const TyreStiffness s : {normalTyreStiffness(in), raceTyreStiffness(in)}) {
                EXPECT_TRUE(std::isfinite(s.forward) && s.forward >= 0.0f) << c.what << " front " << front;
                EXPECT_TRUE(std::isfinite(s.sideways) && s.sideways >= 0.0f) << c.what << " front " << front;
            }
        }
    }
    // The loop accepts any finite, non-negative result; NaN snow has to give the exact dry value,
    // as the negative snow above does.
    TyreInputs snowNaN = rear(0.0f, 20.0f);
    snowNaN.snow = kNaN;
    EXPECT_FLOAT_EQ(normalTyreStiffness(snowNaN).forward, 3.6f) << "NaN snow reads as dry";
}

TEST(TyreModel, DriftAngleAndPush) {
    EXPECT_FLOAT_EQ(driftAngle({3.0f, 0.0f, 9.0f}), 12.0f);
    // The angle keeps the sign of the sideways speed and stops at 90 degrees either way. The next
    // line shows that rolling backwards gives the same angle as rolling forwards.
    EXPECT_FLOAT_EQ(driftAngle({-30.0f, 0.0f, 1.0f}), -90.0f);
    EXPECT_FLOAT_EQ(driftAngle({3.0f, 0.0f, -9.0f}), 12.0f);
    EXPECT_FLOAT_EQ(driftPush(1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(driftPush(1.5f, 1.0f), 2250.0f);
    // In proportion to the line above, -7 and 0.5 would give -5250. The expected -1500 shows that
    // the push is limited for large values, and its sign follows the first argument.
    EXPECT_FLOAT_EQ(driftPush(-7.0f, 0.5f), -1500.0f);
}

}  // namespace
}  // namespace game
