#include "game/garage/dyno_sheet.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
constexpr float kRpmPerPitch = 7000.0f;
constexpr float kIdleRpm = 1000.0f;
}  // namespace

DynoSheet dynoSheet(const TorqueCurve& curve, int ratedPower, int maxRpm, int steps) {
    DynoSheet sheet;
    if (steps <= 0) return sheet;
    sheet.bars.assign(static_cast<std::size_t>(steps), 0.0f);
    const float top = std::max(static_cast<float>(maxRpm), kIdleRpm + 1.0f);
    std::vector<float> shape(static_cast<std::size_t>(steps));
    float peak = 0.0f;
    for (int i = 0; i < steps; ++i) {
        const float rpm = steps == 1 ? top : kIdleRpm + (top - kIdleRpm) * static_cast<float>(i) / static_cast<float>(steps - 1);
        const float pitch = rpm / kRpmPerPitch;
        shape[static_cast<std::size_t>(i)] = curve.evaluate(pitch) * pitch;
        if (shape[static_cast<std::size_t>(i)] > peak) {
            peak = shape[static_cast<std::size_t>(i)];
            sheet.peakRpm = static_cast<int>(std::lround(rpm / 100.0f)) * 100;
        }
    }
    if (peak <= 0.0f || ratedPower <= 0) return sheet;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        sheet.bars[i] = std::min(shape[i] / peak * static_cast<float>(ratedPower) / kDynoFullScale, 1.0f);
    }
    return sheet;
}

}  // namespace game
