/*
 * Checks the shape of the friction curve, which climbs from the origin to a peak, drops to a lower
 * level and stays there, and the check that refuses unusable curves. Most tests read one sample
 * curve, either directly or through a numeric slope.
 */
#include "engine/physics/friction_curve.hpp"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

// Peak of 1.0 at slip 0.2, final level of 0.6 from slip 0.8 on, stiffness 1.
constexpr FrictionCurve kCurve{0.2f, 1.0f, 0.8f, 0.6f, 1.0f};

float slopeAt(float slip) {
    const float h = 1e-4f;
    // Central difference: it reads the curve at h on both sides of slip.
    return (curveValue(kCurve, slip + h) - curveValue(kCurve, slip - h)) / (2.0f * h);
}

TEST(FrictionCurve_Value, PassesThroughOriginAndBothKnotsAndIsFlatBeyond) {
    EXPECT_FLOAT_EQ(curveValue(kCurve, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curveValue(kCurve, 0.2f), 1.0f);
    EXPECT_FLOAT_EQ(curveValue(kCurve, 0.8f), 0.6f);
    EXPECT_FLOAT_EQ(curveValue(kCurve, 3.0f), 0.6f);
    EXPECT_FLOAT_EQ(curveValue(kCurve, -0.2f), 1.0f);  // read at |slip|
}

TEST(FrictionCurve_Value, HasZeroSlopeAtBothKnotsAndRisesFromTheOrigin) {
    EXPECT_NEAR(slopeAt(0.2f), 0.0f, 0.01f);
    EXPECT_NEAR(slopeAt(0.8f), 0.0f, 0.01f);
    // Taken at 2e-4, so the samples at 1e-4 and 3e-4 both lie right of the origin; around zero
    // they would cancel, as the curve is read at |slip|. The expected slope is 10.
    EXPECT_NEAR(slopeAt(2e-4f), 2.0f * 1.0f / 0.2f, 0.05f);
    for (float s = 0.01f; s < 0.2f; s += 0.01f) EXPECT_GT(curveValue(kCurve, s), curveValue(kCurve, s - 0.01f));
    for (float s = 0.21f; s < 0.8f; s += 0.01f) EXPECT_LT(curveValue(kCurve, s), curveValue(kCurve, s - 0.01f));
}

TEST(FrictionCurve_Value, StiffnessScalesOnlyThePeakNotTheShapeValue) {
    FrictionCurve stiff = kCurve;
    stiff.stiffness = 3.0f;
    EXPECT_FLOAT_EQ(curveValue(stiff, 0.1f), curveValue(kCurve, 0.1f));
    // The peak value 1.0 times the stiffness 3.
    EXPECT_FLOAT_EQ(peakGrip(stiff), 3.0f);
}

TEST(FrictionCurve_Problem, RejectsUnusableCurves) {
    const FrictionCurve bad[] = {
        {0.0f, 1.0f, 0.8f, 0.6f, 1.0f},   // extremum at zero slip
        {0.5f, 1.0f, 0.4f, 0.6f, 1.0f},   // asymptote before the extremum
        {0.2f, -1.0f, 0.8f, 0.6f, 1.0f},  // negative grip
        {0.2f, 1.0f, 0.8f, 0.6f, -2.0f},  // negative stiffness
        {0.2f, 1.0f, 0.8f, 0.6f, std::numeric_limits<float>::quiet_NaN()},
    };
    // NaN makes every ordered comparison false, so a test such as x < 0 would not catch the last
    // curve.
    for (const FrictionCurve& curve : bad) EXPECT_FALSE(curveProblem(curve).empty());
    EXPECT_TRUE(curveProblem(kCurve).empty());
    EXPECT_TRUE(curveProblem(kForwardFrictionShape).empty());
    EXPECT_TRUE(curveProblem(kSidewaysFrictionShape).empty());
}

}  // namespace
}  // namespace engine::physics
