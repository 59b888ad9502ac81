/*
 * Checks steerWheel, which takes the current wheel angle and returns the next, moving part of the
 * way towards a target set by the driver's steering, the speed and any sideways slide. The caller
 * feeds the angle back in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicle/steering.hpp"

namespace game {
namespace {

TEST(Steering, LockShrinksWithSpeed) {
    SteeringInputs in;
    in.steer = 1.0f;
    in.steerLock = 40;
    // One step covers 30% of the way to the 40 degree lock. At speed 55 the target is halved to
    // 20, so the step gives 6.
    EXPECT_FLOAT_EQ(steerWheel(0.0f, in), 12.0f);
    in.speed = 55.0f;
    EXPECT_FLOAT_EQ(steerWheel(0.0f, in), 6.0f);
    float a = 0.0f;
    in.speed = 0.0f;
    for (int i = 0; i < 100; ++i) a = steerWheel(a, in);
    EXPECT_NEAR(a, 40.0f, 1e-3f);
}

TEST(Steering, CounterSteersIntoASlideExceptInReverse) {
    SteeringInputs in;
    in.sidewaysSpeed = 3.0f;
    in.forwardSpeed = 15.0f;
    EXPECT_FLOAT_EQ(steerWheel(0.0f, in), 3.0f / 2.0f * 5.4f * 0.3f);
    in.bot = true;
    EXPECT_FLOAT_EQ(steerWheel(0.0f, in), 3.0f / 2.25f * 6.0f * 0.3f);
    in.bot = false;
    in.reverse = true;
    // Reverse ignores the slide, so with no steering the wheel just returns a quarter of the way
    // to centre.
    EXPECT_FLOAT_EQ(steerWheel(10.0f, in), 7.5f);
}

TEST(Steering, ClampedToTheLockAndFiniteRollingBackwards) {
    SteeringInputs in;
    in.steerLock = 30;
    in.sidewaysSpeed = 40.0f;
    EXPECT_FLOAT_EQ(steerWheel(29.0f, in), 30.0f);
    // The slide is divided by a figure that depends on forward speed, so backward speeds must not
    // yield an infinite or NaN angle.
    for (float vz : {-15.0f, -12.0f, -30.0f}) {
        in.forwardSpeed = vz;
        for (bool bot : {false, true}) {
            in.bot = bot;
            const float a = steerWheel(0.0f, in);
            EXPECT_TRUE(std::isfinite(a) && std::abs(a) <= 30.0f) << "vz " << vz << " gives " << a;
        }
    }
}

}  // namespace
}  // namespace game
