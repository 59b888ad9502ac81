/*
 * Checks the tyre model as plain functions, with no world or bodies. Friction curves turn slip and
 * load into forces, and solveTyre combines them with motor, brake and wheel inertia to advance the
 * wheel's spin by one step. Forward slip is positive when the wheel turns slower than the ground
 * passes, as in braking, and negative when it turns faster. The caller keeps the spin between
 * steps by feeding the returned angular velocity back in.
 */
#include "engine/physics/tyre_force.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

constexpr float kLoad = 3000.0f;  // N
constexpr float kStopMass = 150.0f;  // kg
constexpr float kRadius = 0.34f;
// Inertia of a solid disc, ½ · m · r², which gives about 1.156 kg·m².
constexpr float kInertia = 0.5f * 20.0f * kRadius * kRadius;

// Takes the curve by value, so the shared base shape is left as it was.
FrictionCurve withStiffness(FrictionCurve curve, float stiffness) {
    curve.stiffness = stiffness;
    return curve;
}

const FrictionCurve kForward = withStiffness(kForwardFrictionShape, 3.6f);
const FrictionCurve kSideways = withStiffness(kSidewaysFrictionShape, 2.25f);

TyreContact contact(float forwardSpeed, float sidewaysSpeed = 0.0f) {
    return {forwardSpeed, sidewaysSpeed, kLoad, kStopMass, kStopMass, kForward, kSideways};
}

WheelSpin spinning(float angularVelocity, float motor = 0.0f, float brake = 0.0f) {
    return {angularVelocity, kRadius, kInertia, motor, brake, 0.25f};
}

TEST(CombinedFriction, EachSlipAloneGivesItsCurveTimesStiffnessTimesLoad) {
    const SlipForces forward = combinedFriction(0.1f, 0.0f, kForward, kSideways, kLoad);
    // The curve value does not include stiffness, so the test multiplies it in. The curve is read
    // at the size of the slip, and the force gets the opposite sign: the sideways slip of -0.3
    // below gives a positive force.
    EXPECT_FLOAT_EQ(forward.forward, -curveValue(kForward, 0.1f) * 3.6f * kLoad);
    EXPECT_FLOAT_EQ(forward.sideways, 0.0f);
    const SlipForces sideways = combinedFriction(0.0f, -0.3f, kForward, kSideways, kLoad);
    EXPECT_FLOAT_EQ(sideways.forward, 0.0f);
    EXPECT_FLOAT_EQ(sideways.sideways, curveValue(kSideways, 0.3f) * 2.25f * kLoad);
}

TEST(CombinedFriction, StaysOnTheEllipseOfTheCurvesAndBelowTheirPeaks) {
    for (float sx = -1.0f; sx <= 1.0f; sx += 0.05f) {
        for (float sy = -1.2f; sy <= 1.2f; sy += 0.05f) {
            const SlipForces f = combinedFriction(sx, sy, kForward, kSideways, kLoad);
            const float nx = std::fabs(sx) / kForward.extremumSlip;
            const float ny = std::fabs(sy) / kSideways.extremumSlip;
            // Each slip is measured in units of the slip at its curve's peak, and both are joined
            // into one length. Each axis may then use what its own curve gives at that length, and
            // the two used shares must satisfy x² + y² = 1. With forward slip alone at its peak
            // the length is 1 and the forward force is the full peak.
            const float combined = std::hypot(nx, ny);
            // Near zero slip the allowed forces vanish too, and the ratios below would divide by
            // almost nothing. The loop adds up 0.05 in floats, so it may land close to zero and
            // not exactly on it.
            if (combined < 1e-4f) continue;
            const float allowX = curveValue(kForward, combined * kForward.extremumSlip) * 3.6f * kLoad;
            const float allowY = curveValue(kSideways, combined * kSideways.extremumSlip) * 2.25f * kLoad;
            const float ellipse = (f.forward / allowX) * (f.forward / allowX) + (f.sideways / allowY) * (f.sideways / allowY);
            EXPECT_NEAR(ellipse, 1.0f, 1e-3f) << "slips " << sx << ", " << sy;
            EXPECT_LE(std::fabs(f.forward), peakGrip(kForward) * kLoad * 1.0001f);
            EXPECT_LE(std::fabs(f.sideways), peakGrip(kSideways) * kLoad * 1.0001f);
            // The forces oppose the slips.
            EXPECT_LE(f.forward * sx, 0.0f);
            EXPECT_LE(f.sideways * sy, 0.0f);
        }
    }
}

TEST(SolveTyre, FreeRollingWheelKeepsRollingWithoutSlip) {
    const TyreStep step = solveTyre(contact(20.0f), spinning(20.0f / kRadius), 0.02f);
    EXPECT_NEAR(step.angularVelocity * kRadius, 20.0f, 0.05f);
    EXPECT_NEAR(step.forwardSlip, 0.0f, 2e-3f);
    EXPECT_LT(std::fabs(step.forwardForce), 50.0f);  // only the spin drag
}

TEST(SolveTyre, DrivingTorqueBelowGripSettlesAtASmallNegativeSlip) {
    WheelSpin wheel = spinning(10.0f / kRadius, 600.0f);
    TyreStep step;
    for (int i = 0; i < 10; ++i) {
        step = solveTyre(contact(10.0f), wheel, 0.02f);
        // Feeding the spin back turns the ten calls into 0.2 s of continuous driving.
        wheel.angularVelocity = step.angularVelocity;
        EXPECT_LT(step.forwardSlip, 0.0f);  // never swings over to braking
    }
    // Once the spin is steady, the ground force balances the motor: 600 / 0.34 is about 1765 N,
    // allowed to be off by 2 %.
    EXPECT_NEAR(step.forwardForce, 600.0f / kRadius, 0.02f * 600.0f / kRadius);
    EXPECT_GT(step.forwardSlip, -0.1f);
}

TEST(SolveTyre, WheelOutrunningTheGroundReadsNegativeSlipBothWays) {
    const TyreStep forwards = solveTyre(contact(0.0f), spinning(0.0f, 3000.0f), 0.02f);
    EXPECT_GT(forwards.angularVelocity, 0.0f);
    EXPECT_LT(forwards.forwardSlip, -0.5f);
    EXPECT_GT(forwards.forwardForce, 0.0f);
    // Here the car rolls backwards and the motor drives it further back. Slip keeps its negative
    // sign because the wheel still outruns the ground, while the force follows the direction of
    // travel.
    const TyreStep backwards = solveTyre(contact(-5.0f), spinning(-5.0f / kRadius, -3000.0f), 0.02f);
    EXPECT_LT(backwards.forwardSlip, 0.0f);
    EXPECT_LT(backwards.forwardForce, 0.0f);
}

TEST(SolveTyre, StrongBrakeLocksTheWheelWithPositiveSlip) {
    // In one step the brake can take away 5000 · 0.02 = 100 N·m·s, while the wheel holds only
    // about 1.156 · 29.4 = 34, so it stops within the step.
    const TyreStep step = solveTyre(contact(10.0f), spinning(10.0f / kRadius, 0.0f, 5000.0f), 0.02f);
    EXPECT_TRUE(step.locked);
    EXPECT_EQ(step.angularVelocity, 0.0f);
    EXPECT_FLOAT_EQ(step.forwardSlip, 1.0f);
    // At slip 1 the curve has levelled off, so the force is the asymptote times stiffness and
    // load, pointing against the motion.
    EXPECT_FLOAT_EQ(step.forwardForce, -kForward.asymptoteValue * 3.6f * kLoad);
}

TEST(SolveTyre, ForcesNeverMoreThanStopTheSlideWithinTheStep) {
    // A slow sideways creep: the curve alone would push back harder than the
    // wheel's share of the body needs to stop.
    const TyreStep step = solveTyre(contact(0.0f, 0.05f), spinning(0.0f), 0.02f);
    // Stopping 150 kg from 0.05 m/s within 0.02 s takes 150 · 0.05 / 0.02 = 375 N. More would
    // reverse the creep and make a standing car jitter.
    EXPECT_NEAR(step.sidewaysForce, -kStopMass * 0.05f / 0.02f, 1.0f);
}

TEST(SolveTyre, WheelInTheAirSpinsFreelyAndTheBrakeHoldsIt) {
    const TyreContact air{};
    const TyreStep driven = solveTyre(air, spinning(0.0f, 100.0f), 0.02f);
    // Without ground force the motor only works against inertia: 100 · 0.02 / 1.156 is about 1.73
    // rad/s.
    EXPECT_NEAR(driven.angularVelocity, 100.0f * 0.02f / kInertia, 0.05f);
    EXPECT_EQ(driven.forwardForce, 0.0f);
    // The brake can remove 400 · 0.02 = 8 N·m·s and the spin holds about 5.8, so one step is
    // enough to lock the wheel.
    EXPECT_TRUE(solveTyre(air, spinning(5.0f, 0.0f, 400.0f), 0.02f).locked);
}

}  // namespace
}  // namespace engine::physics
