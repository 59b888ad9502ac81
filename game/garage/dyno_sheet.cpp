/*
 * Samples the curve in two passes over the same engine speeds. The first finds the unscaled power
 * shape and its peak; the second needs that peak to scale the shape to the rated power and to
 * derive torque. The axis ticks are made before either pass, so they are there even when the bars
 * stay at 0.
 */
#include "game/garage/dyno_sheet.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
constexpr float kRpmPerPitch = 7000.0f;
constexpr float kIdleRpm = 1000.0f;
// Nm per (hp / rpm): 745.7 W per hp over 2π / 60 rad/s per rpm.
constexpr float kNmPerHpPerRpm = 745.7f * 60.0f / (2.0f * 3.14159265f);

// 6349 gives 6300 and 6350 gives 6400.
int roundedToHundred(float rpm) { return static_cast<int>(std::lround(rpm / 100.0f)) * 100; }

std::vector<DynoTick> ticksUpTo(float top, int maxTicks) {
    std::vector<DynoTick> ticks;
    // With 0 ticks allowed the doubling below would not end, as the count does not fall under 1.
    if (maxTicks <= 0) return ticks;
    const int first = static_cast<int>(kIdleRpm);
    // For a top of 8000 and 4 ticks, a step of 1000 would need 8, so it doubles to 2000: 1000,
    // 3000, 5000, 7000.
    int step = 1000;
    while ((static_cast<int>(top) - first) / step + 1 > maxTicks) step *= 2;
    for (int rpm = first; static_cast<float>(rpm) <= top; rpm += step) {
        ticks.push_back({rpm, (static_cast<float>(rpm) - kIdleRpm) / (top - kIdleRpm)});
    }
    return ticks;
}

}  // namespace

DynoSheet dynoSheet(const TorqueCurve& curve, int ratedPower, int maxRpm, int steps, int maxTicks) {
    DynoSheet sheet;
    if (steps <= 0) return sheet;
    sheet.bars.assign(static_cast<std::size_t>(steps), 0.0f);
    // Keeps the top above idle, because the tick positions divide by the difference.
    const float top = std::max(static_cast<float>(maxRpm), kIdleRpm + 1.0f);
    sheet.ticks = ticksUpTo(top, maxTicks);
    std::vector<float> shape(static_cast<std::size_t>(steps));
    std::vector<float> rpms(static_cast<std::size_t>(steps));
    float peak = 0.0f;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // A single step would divide by 0, so it is taken at the top speed.
        const float rpm = steps == 1 ? top : kIdleRpm + (top - kIdleRpm) * static_cast<float>(i) / static_cast<float>(steps - 1);
        const float pitch = rpm / kRpmPerPitch;
        rpms[i] = rpm;
        shape[i] = curve.evaluate(pitch) * pitch;
        // Strictly greater, so the lowest speed wins among equal peaks.
        if (shape[i] > peak) {
            peak = shape[i];
            sheet.peakRpm = roundedToHundred(rpm);
        }
    }
    if (peak <= 0.0f || ratedPower <= 0) return sheet;
    float torque = 0.0f;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const float hp = shape[i] / peak * static_cast<float>(ratedPower);
        sheet.bars[i] = std::min(hp / kDynoFullScale, 1.0f);
        // Uses the power before the cap on the bar. 300 hp at 6000 rpm gives about 356 Nm.
        if (hp * kNmPerHpPerRpm / rpms[i] > torque) {
            torque = hp * kNmPerHpPerRpm / rpms[i];
            sheet.peakTorqueRpm = roundedToHundred(rpms[i]);
        }
    }
    sheet.peakTorque = static_cast<int>(std::lround(torque));
    return sheet;
}

}  // namespace game
