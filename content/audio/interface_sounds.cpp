/*
 * Synthesises the interface clicks, the horn and the pickup chime from sines and one square wave,
 * with no randomness. The bell sounds share addBell, which adds into a buffer already zeroed at
 * the clip's full length, so notes can ring over each other. Except for the looping horn, each
 * clip is faded out after any filtering, and toClip then sets its final peak.
 */
#include "content/audio/interface_sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/audio/dsp.hpp"

namespace content::audio {
namespace {

std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate); }
double timeOf(std::size_t n) { return static_cast<double>(n) / kSampleRate; }

/// A bell-like note: a sine with a quieter partial at `partialRatio`, 2 ms
/// attack, exponential decay. Added into `out` from `startSeconds`.
void addBell(std::vector<float>& out, double startSeconds, double hz, double partialRatio, double decaySeconds,
             double amplitude) {
    const std::size_t start = samplesFor(startSeconds);
    // A start past the end adds nothing, and a long note is cut at the buffer's end, which is why
    // callers fade afterwards.
    for (std::size_t n = start; n < out.size(); ++n) {
        const double t = timeOf(n - start);
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / decaySeconds);
        // The envelope also multiplies the upper partial, which therefore falls as
        // exp(-3.5·t/decay): with a 0.08 s decay its time constant is about 23 ms, so the bright
        // strike mellows quickly.
        out[n] += static_cast<float>(amplitude * envelope *
                                     (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * hz * partialRatio * t) *
                                                                      std::exp(-t / (0.4 * decaySeconds))));
    }
}

void fadeOut(std::vector<float>& out, double seconds) {
    const std::size_t n = std::min(out.size(), samplesFor(seconds));
    for (std::size_t i = 0; i < n; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace

Clip generateClickSimple() {
    std::vector<float> out(samplesFor(0.04), 0.0f);
    addBell(out, 0.0, 1300.0, 2.0, 0.008, 1.0);
    filterOnce(out, Biquad::lowPass(4000.0, 0.707));
    fadeOut(out, 0.01);
    return toClip("Click_Simple", out, 1, 0.5f);
}

Clip generateClickBuy() {
    std::vector<float> out(samplesFor(0.35), 0.0f);
    addBell(out, 0.0, 1568.0, 2.76, 0.08, 0.8);   // G6
    addBell(out, 0.07, 2093.0, 2.76, 0.12, 1.0);  // C7
    fadeOut(out, 0.04);
    return toClip("Click_Buy", out, 1, 0.7f);
}

Clip generateClickError() {
    std::vector<float> out(samplesFor(0.26), 0.0f);
    for (double start : {0.0, 0.13}) {
        const std::size_t first = samplesFor(start);
        const std::size_t last = std::min(out.size(), first + samplesFor(0.1));
        for (std::size_t n = first; n < last; ++n) {
            const double t = timeOf(n - first);
            // Rises over 3 ms and falls over the last 20 ms to soften the burst's edges. The
            // bursts cover 0 to 0.1 s and 0.13 to 0.23 s, leaving a 30 ms gap.
            const double envelope = std::min(1.0, t / 0.003) * std::min(1.0, (0.1 - t) / 0.02);
            const double square = std::sin(kTwoPi * 150.0 * t) > 0.0 ? 1.0 : -1.0;
            out[n] += static_cast<float>(0.6 * envelope * square);
        }
    }
    filterOnce(out, Biquad::lowPass(700.0, 0.6));  // dull: nothing bright survives
    fadeOut(out, 0.01);
    return toClip("Click_Error", out, 1, 0.6f);
}

Clip generateHorn() {
    // 400 and 500 Hz, like a pair of electric horns, each through a resonant
    // "horn body" band-pass. Whole-hertz tones over 1 s make the loop seamless,
    // and sines start at zero, so it also plays cleanly once.
    const std::size_t length = samplesFor(1.0);
    std::vector<float> out(length);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        double sum = 0.0;
        for (double hz : {400.0, 500.0})
            for (int h = 1; h <= 12; ++h) sum += std::sin(kTwoPi * hz * h * t) / std::pow(h, 1.1);
        out[n] = static_cast<float>(sum);
    }
    // The circular filter keeps the seam intact; a fadeOut here would put a dip into each repeat
    // of the held horn.
    filterLoop(out, Biquad::bandPass(1800.0, 0.9));
    return toClip("Horn", out, 1, 0.8f);
}

Clip generatePickupChime() {
    std::vector<float> out(samplesFor(0.7), 0.0f);
    constexpr std::array<double, 3> kNotes = {1318.5, 1661.2, 1975.5};  // E6, G#6, B6
    // Notes start at 0, 0.06 and 0.12 s. The last still has about 4 % of its level at 0.7 s, which
    // the fade removes.
    for (std::size_t i = 0; i < kNotes.size(); ++i) addBell(out, 0.06 * static_cast<double>(i), kNotes[i], 3.0, 0.18, 0.7);
    fadeOut(out, 0.05);
    return toClip("Pickup", out, 1, 0.75f);
}

}  // namespace content::audio
