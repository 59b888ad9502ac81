/*
 * Pins down the rotation helpers: when two quaternions count as the same, how Euler angles survive
 * a round trip, and which way positive angles turn. Rotations are compared by their effect or up
 * to sign, since a quaternion and its negative turn alike and several angle triples can describe
 * one rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/math.hpp"

namespace engine {
namespace {

struct RoundingCase {
    const char* what;
    Quat other;
    bool same;
};

class RotationRounding : public ::testing::TestWithParam<RoundingCase> {};

const Quat kTurned = quatFromEuler({10.0f, 40.0f, -5.0f});

// Asked both ways round, because the answer must not depend on which rotation comes first.
TEST_P(RotationRounding, OnlyRoundingIsTheSame) {
    EXPECT_EQ(sameRotationBarRounding(kTurned, GetParam().other), GetParam().same) << GetParam().what;
    EXPECT_EQ(sameRotationBarRounding(GetParam().other, kTurned), GetParam().same) << GetParam().what << ", swapped";
}

// The yaw of 0.01 degrees marks the fine end: the cosine of half that angle is about 1 - 4e-9,
// which a float rounds to 1, so a plain dot product could not tell it from no turn.
INSTANTIATE_TEST_SUITE_P(
    Turns, RotationRounding,
    ::testing::Values(RoundingCase{"itself", kTurned, true}, RoundingCase{"negated", -kTurned, true},
                      RoundingCase{"an Euler round trip", quatFromEuler(eulerFromQuat(kTurned)), true},
                      RoundingCase{"a few float steps off", Quat{kTurned.w + 2e-7f, kTurned.x, kTurned.y, kTurned.z}, true},
                      RoundingCase{"a hundredth of a degree more yaw", kTurned * angleAxis(0.01f, kUp), false},
                      RoundingCase{"negated and a degree off", -(kTurned * angleAxis(1.0f, kRight)), false}));

struct EulerCase {
    Vec3 degrees;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

// The angles themselves are not compared: -10 has to come back in the range from 0 to below 360,
// for instance as 350.
TEST_P(EulerRoundTrip, ReadsBackTheSameRotationInRange) {
    const Quat q = quatFromEuler(GetParam().degrees);
    const Vec3 back = eulerFromQuat(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
    const Quat again = quatFromEuler(back);
    EXPECT_NEAR(std::abs(glm::dot(q, again)), 1.0f, 1e-5f);
}

// Pitch 89 comes close to the pole, where yaw and roll merge. A yaw of -0.001 has to wrap to just
// under 360 without reaching it.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{10, 20, 30}}, EulerCase{{-10, -20, -30}},
                                           EulerCase{{0, 270, 0}}, EulerCase{{45, 180, 5}}, EulerCase{{89, 10, 0}},
                                           EulerCase{{0, -0.001f, 0}}));

TEST(Math_Frame, PositiveYawTurnsForwardTowardsRight) {
    const Vec3 f = quatFromEuler({0, 90, 0}) * kForward;
    EXPECT_NEAR(f.x, 1.0f, 1e-6f);
    EXPECT_NEAR(f.z, 0.0f, 1e-6f);
}

TEST(Math_Frame, PositivePitchTiltsForwardDown) {
    const Vec3 f = quatFromEuler({30, 0, 0}) * kForward;
    EXPECT_LT(f.y, 0.0f);
}

// The forward axis alone leaves the roll open, so the up axis is checked as well.
TEST(Math_LookRotation, ForwardPointsAtTarget) {
    const Vec3 direction = glm::normalize(Vec3(3, 1, -2));
    const Vec3 f = lookRotation(direction) * kForward;
    EXPECT_NEAR(glm::length(f - direction), 0.0f, 1e-5f);
    const Vec3 up = lookRotation(direction) * kUp;
    EXPECT_GT(up.y, 0.0f);
}

}  // namespace
}  // namespace engine
