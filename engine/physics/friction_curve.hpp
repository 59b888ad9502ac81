#pragma once
// A tyre friction curve: grip per newton of wheel load as a function of slip.
// It is a value record that the car's tyre model reads, changes (usually the
// stiffness only) and writes back whole, every step.

#include <string>

namespace engine::physics {

/// The curve rises from (0, 0) to the extremum, falls or rises to the
/// asymptote and stays flat beyond it. Both pieces have zero slope at the
/// extremum and at the asymptote (see docs/WHEEL_MODEL.md). Slips are in the
/// wheel model's slip units (forward: ratio, sideways: radians of slip angle).
struct FrictionCurve {
    float extremumSlip = 0.2f;    ///< > 0.
    float extremumValue = 1.0f;   ///< Grip at the extremum, ≥ 0 (force per newton of load, before stiffness).
    float asymptoteSlip = 0.8f;   ///< > extremumSlip.
    float asymptoteValue = 0.5f;  ///< Grip from the asymptote slip on, ≥ 0.
    float stiffness = 1.0f;       ///< Multiplies the whole curve, ≥ 0.

    friend bool operator==(const FrictionCurve&, const FrictionCurve&) = default;
};

/// Curve value at |slip|, before stiffness: 0 at slip 0.
float curveValue(const FrictionCurve& curve, float slip);

/// The larger of the two knot values times the stiffness: no slip gives more.
float peakGrip(const FrictionCurve& curve);

/// Empty when the curve can be used, otherwise what is wrong with it.
std::string curveProblem(const FrictionCurve& curve);

/// Suggested shapes for car templates. With the stiffness the car's tyre
/// model writes in straight driving (forward 3.6, sideways 2.25 rear and 2.58
/// front) they peak at about 1.2 g forward and 1.1 to 1.3 g sideways, and fall
/// to about two thirds of that once the tyre slides, which lets the tail break
/// loose and the throttle hold it.
inline constexpr FrictionCurve kForwardFrictionShape{0.2f, 0.33f, 0.8f, 0.22f, 1.0f};
inline constexpr FrictionCurve kSidewaysFrictionShape{0.2f, 0.5f, 0.6f, 0.34f, 1.0f};

}  // namespace engine::physics
