/*
 * Turns slip into grip along a two-piece curve; curveValue divides by the extremum slip and by the
 * gap between the two slips, so it relies on a curve that curveProblem accepts.
 */
#include "engine/physics/friction_curve.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine::physics {

float curveValue(const FrictionCurve& curve, float slip) {
    const float s = std::fabs(slip);
    if (s >= curve.asymptoteSlip) return curve.asymptoteValue;
    if (s >= curve.extremumSlip) {
        // Smoothstep from the extremum to the asymptote: zero slope at both.
        const float t = (s - curve.extremumSlip) / (curve.asymptoteSlip - curve.extremumSlip);
        // On the default curve, slip 0.5 gives t = 0.5 and a blend of 0.25 · 2 = 0.5, so the value
        // is 1 − 0.5 · 0.5 = 0.75.
        return curve.extremumValue + (curve.asymptoteValue - curve.extremumValue) * t * t * (3.0f - 2.0f * t);
    }
    // Hermite from (0, 0) with slope 2·value/slip to the extremum with slope 0,
    // which reduces to value · t · (2 − t).
    const float t = s / curve.extremumSlip;
    // On the default curve, slip 0.1 gives t = 0.5 and 0.5 · 1.5 = 0.75.
    return curve.extremumValue * t * (2.0f - t);
}

float peakGrip(const FrictionCurve& curve) {
    return std::max(curve.extremumValue, curve.asymptoteValue) * curve.stiffness;
}

std::string curveProblem(const FrictionCurve& curve) {
    const auto bad = [](float v) { return !std::isfinite(v); };
    // Has to come first: the comparisons below are all false for NaN and would let it through.
    if (bad(curve.extremumSlip) || bad(curve.extremumValue) || bad(curve.asymptoteSlip) ||
        bad(curve.asymptoteValue) || bad(curve.stiffness)) {
        return "friction curve has a value that is not a finite number";
    }
    if (curve.extremumSlip <= 0.0f) {
        return fmt::format("friction curve extremum slip must be positive, got {}", curve.extremumSlip);
    }
    if (curve.asymptoteSlip <= curve.extremumSlip) {
        return fmt::format("friction curve asymptote slip {} must lie beyond the extremum slip {}",
                           curve.asymptoteSlip, curve.extremumSlip);
    }
    if (curve.extremumValue < 0.0f || curve.asymptoteValue < 0.0f || curve.stiffness < 0.0f) {
        return fmt::format("friction curve values and stiffness must not be negative, got {}, {}, {}",
                           curve.extremumValue, curve.asymptoteValue, curve.stiffness);
    }
    return {};
}

}  // namespace engine::physics
