#pragma once
// The engine screen's dyno sheet: power over engine speed, worked out from
// the car's torque curve (a factor over engine pitch, pitch × 7000 = rpm)
// and the engine's rated power. Power is torque × speed, so the sheet's
// shape is factor(p) × p, scaled so that its peak is the rated power.

#include <vector>

#include "game/vehicle/torque_curve.hpp"

namespace game {

struct DynoSheet {
    /// Power at each step from idle to the rev limit, as a share of kDynoFullScale.
    std::vector<float> bars;
    int peakRpm = 0;  ///< rpm where the power peaks, rounded to 100
};

/// hp that fills a bar, the same for every car so that engines compare at a glance.
inline constexpr float kDynoFullScale = 300.0f;

/// `steps` points from 1000 rpm to `maxRpm`; an empty curve or a power of 0 gives empty bars.
DynoSheet dynoSheet(const TorqueCurve& curve, int ratedPower, int maxRpm, int steps);

}  // namespace game
