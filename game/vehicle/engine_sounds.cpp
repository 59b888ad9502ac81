/*
 * Each call moves the whistle and boost loops a fixed fraction of the way towards targets set by
 * pitch, throttle and clutch, so their values must persist in the caller's TurboSounds between
 * steps.
 */
#include "game/vehicle/engine_sounds.hpp"

#include <algorithm>

namespace game {

float engineVolume(float pitch, float throttle) { return std::clamp(pitch * 0.4f * (throttle + 1.0f), 0.1f, 1.0f); }

void stepTurboSounds(TurboSounds& s, float pitch, float throttle, float clutch) {
    s.whistleVolume += (throttle * 0.5f * std::clamp(pitch - 0.3f, 0.0f, 10.0f) - s.whistleVolume) * 0.15f;
    s.whistlePitch += (pitch - s.whistlePitch) * 0.1f;
    s.boostPitch = s.whistlePitch * 0.1f + 0.9f;
    // Tests the whistle volume already updated in this step, so boost can start only once the
    // whistle has built up.
    if (throttle > 0.0f && clutch < 0.1f && s.whistleVolume > 0.16f && pitch > 0.45f) {
        s.boostVolume += (0.7f - s.boostVolume) * 0.04f;
    } else {
        s.boostVolume -= s.boostVolume * 0.2f;
    }
}

}  // namespace game
