#pragma once
// The engine screen's dyno sheet: power over engine speed, worked out from
// the car's torque curve (a factor over engine pitch, pitch × 7000 = rpm)
// and the engine's rated power. Power is torque × speed, so the sheet's
// shape is factor(p) × p, scaled so that its peak is the rated power; the
// torque in newton metres follows back from that power and the speed.

#include <vector>

#include "game/vehicle/torque_curve.hpp"

namespace game {

/// A labelled engine speed on the sheet's rpm axis.
struct DynoTick {
    int rpm = 0;
    float at = 0.0f;  ///< 0 at the first bar (idle), 1 at the last (the rev limit)
};

struct DynoSheet {
    /// Power at each step from idle to the rev limit, as a share of kDynoFullScale.
    std::vector<float> bars;
    int peakRpm = 0;         ///< rpm where the power peaks, rounded to 100
    int peakTorque = 0;      ///< Nm, the most the engine pulls at any step
    int peakTorqueRpm = 0;   ///< rpm where it does, rounded to 100
    /// Whole thousands of rpm (every other one when they would crowd) from idle to the limit.
    std::vector<DynoTick> ticks;
};

/// hp that fills a bar, the same for every car so that engines compare at a glance.
inline constexpr float kDynoFullScale = 300.0f;

/// `steps` points from 1000 rpm to `maxRpm`, with at most `maxTicks` axis
/// labels; an empty curve or a power of 0 gives empty bars and no torque.
DynoSheet dynoSheet(const TorqueCurve& curve, int ratedPower, int maxRpm, int steps, int maxTicks = 8);

}  // namespace game
