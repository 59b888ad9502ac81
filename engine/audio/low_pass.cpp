/*
 * Turns a cutoff in Hz into a shelf gain; clamping to at least 10 Hz first keeps the division in
 * lowPassGainHf away from zero.
 */
#include "engine/audio/low_pass.hpp"

#include <algorithm>
#include <cmath>

namespace engine::audio {

float clampLowPassCutoff(float cutoffHz) {
    if (!std::isfinite(cutoffHz)) return kMaxLowPassCutoffHz;
    return std::clamp(cutoffHz, kMinLowPassCutoffHz, kMaxLowPassCutoffHz);
}

float lowPassGainHf(float cutoffHz) {
    const float cutoff = clampLowPassCutoff(cutoffHz);
    if (cutoff >= kOpenLowPassCutoffHz) return 1.0f;
    const float ratio = kShelfReferenceHz / cutoff;
    return 1.0f / std::sqrt(1.0f + ratio * ratio);
}

}  // namespace engine::audio
