#include "content/audio/tyre_sounds.hpp"

#include <cmath>
#include <vector>

#include "content/audio/dsp.hpp"

namespace content::audio {
namespace {

constexpr double kLoopSeconds = 2.0;

double timeOf(std::size_t n) { return static_cast<double>(n) / kSampleRate; }

/// The rubber's noise of a tyre voice: white noise in a band round `bandHz`,
/// with the band-pass's skirts above `topHz` taken off twice.
std::vector<float> tyreNoise(std::size_t length, Rng& rng, double bandHz, double bandQ, double topHz) {
    std::vector<float> noise = whiteNoise(length, rng);
    filterLoop(noise, Biquad::bandPass(bandHz, bandQ));
    filterLoop(noise, Biquad::lowPass(topHz, 0.707));
    filterLoop(noise, Biquad::lowPass(topHz, 0.707));
    return noise;
}

}  // namespace

Clip generateTyreSqueal() {
    const auto length = static_cast<std::size_t>(kLoopSeconds * kSampleRate);
    Rng rng(0x5C4EA1ull);
    // The howl has no hiss above its band.
    const std::vector<float> rubber = tyreNoise(length, rng, 1600.0, 1.5, 2500.0);
    const double rubberLevel = rms(rubber);
    const std::vector<float> flutter = loopedWobble(length, 9.0, rng);
    std::vector<float> out(length);
    double phase = 0.0;
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        // Stick-slip drifts of the howl (3 and 14 whole cycles per loop, so
        // the phase closes at the seam).
        const double hz = kTyreSquealHz * (1.0 + 0.05 * std::sin(kTwoPi * 1.5 * t) + 0.02 * std::sin(kTwoPi * 7.0 * t));
        phase += kTwoPi * hz / kSampleRate;
        // Nearly a pure tone, as a real squeal is: it carries far without
        // much rasp, and it stays smooth however loud the slide gets.
        const double level = 0.9 + 0.06 * flutter[n];
        const double howl = std::sin(phase) + 0.08 * std::sin(2.0 * phase + 0.6) + 0.02 * std::sin(3.0 * phase + 1.1);
        out[n] = static_cast<float>(level * howl + 0.06 * rubber[n] / rubberLevel);
    }
    return toClip("TyreSqueal", out, 1, 0.3f);
}

Clip generateTyreScrub() {
    const auto length = static_cast<std::size_t>(kLoopSeconds * kSampleRate);
    Rng rng(0x5C2BB1ull);
    const std::vector<float> scrub = tyreNoise(length, rng, 900.0, 0.9, 1500.0);
    const double scrubLevel = rms(scrub);
    const std::vector<float> flutter = loopedWobble(length, 14.0, rng);
    std::vector<float> out(length);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        const double tone = 0.25 * std::sin(kTwoPi * 700.0 * t + 0.8 * std::sin(kTwoPi * 4.0 * t));
        out[n] = static_cast<float>((scrub[n] / scrubLevel) * (0.7 + 0.3 * flutter[n]) + tone);
    }
    return toClip("TyreScrub", out, 1, 0.35f);
}

}  // namespace content::audio
