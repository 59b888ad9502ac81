#pragma once
// How voices start and end without a click. A loop starts mid-wave, so its
// gain rises from 0; a voice stopped, restarted or destroyed while it sounds
// is not cut but faded to 0 first. The device's mixer follows gain changes
// only at its own updates (tens of milliseconds), so the first part of the
// fade-in holds 0: a voice that the mixer first meets at some gain would
// start at that gain in one step.

#include <algorithm>

namespace engine::audio {

/// s of silence, then of rise, at the start of a loop.
inline constexpr double kFadeInHoldSeconds = 0.03;
inline constexpr double kFadeInSeconds = 0.12;
/// s of wall time a retired voice is kept at gain 0 before it is deleted:
/// long enough for the mixer to ramp to 0 on a loaded machine.
inline constexpr double kFadeOutSeconds = 0.15;

/// Gain factor 0..1 of a loop `elapsed` seconds after it started.
inline float fadeInGain(double elapsed) {
    const double t = (elapsed - kFadeInHoldSeconds) / (kFadeInSeconds - kFadeInHoldSeconds);
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

}  // namespace engine::audio
