#include "content/audio/effect_sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/audio/dsp.hpp"

namespace content::audio {
namespace {

// A turbo's loops and blow-offs sound near the camera at the engine's level,
// and the mix must not move by more than 0.05 from one sample to the next.
// For the same loudness (RMS) a sound moves in proportion to its frequency
// and to its peaks, so the hiss sits low and its edges are bent.

// The spooled boost: a whoosh around 1 kHz, under the squeal's band, with
// a faint whine; its steps bent to 0.15 of its RMS.
constexpr double kBoostHissHz = 1000.0;
constexpr double kBoostStepPerLevel = 0.15;
constexpr double kBoostWhine = 0.04;
// The whistle: nearly a pure tone at the RMS it has always had. Its
// overtone, an octave up, moves twice as fast per sample, and the air's
// rush around it (band noise) peaks at four times its RMS: both kept faint.
constexpr double kWhistleLevel = 0.204;
constexpr double kWhistleOvertone = 0.05;
constexpr double kWhistleAir = 0.05;
// The blow-off: a "pssh" falling from 2.8 kHz (not a sizzle from higher up),
// opening over 15 ms rather than at once.
constexpr double kBlowOffStartHz = 2800.0;
constexpr double kBlowOffStepPerLevel = 0.3;
constexpr double kBlowOffAttackSeconds = 0.015;

// Truncates to whole samples: at 44.1 kHz, 0.006 s is 264.6 and gives 264.
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate); }
double timeOf(std::size_t n) { return static_cast<double>(n) / kSampleRate; }

/// Short fade-in and fade-out so a one-shot starts and ends at zero.
void fadeEdges(std::vector<float>& samples, double inSeconds, double outSeconds) {
    // Capping at the buffer size keeps both loops in range when a clip is shorter than its fades.
    // A zero time gives a count of 0, which skips the loop and its division.
    const std::size_t in = std::min(samples.size(), samplesFor(inSeconds));
    const std::size_t out = std::min(samples.size(), samplesFor(outSeconds));
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

/// Turns band-passed noise into a hiss that is as loud but moves less from
/// sample to sample: its level evened out (noise peaks at four times its RMS),
/// what lies above 4 kHz taken off (the band-pass's skirt leaves sizzle up to
/// the top, and the evening spreads some more there), and its sharpest edges
/// bent to at most `stepPerLevel` times its RMS per sample. Boost and
/// blow-offs hiss; they do not fizz.
void smoothHiss(std::vector<float>& hiss, bool loop, double stepPerLevel) {
    evenLevel(hiss, 0.0001, loop);
    for (int pass = 0; pass < 2; ++pass) {
        if (loop) {
            filterLoop(hiss, Biquad::lowPass(4000.0, 0.707));
        } else {
            filterOnce(hiss, Biquad::lowPass(4000.0, 0.707));
        }
    }
    limitSteps(hiss, static_cast<float>(stepPerLevel * rms(hiss)), loop);
}

/// The peak to hand toClip so that `samples` have an RMS of `level` over their first `seconds`.
float peakForLevel(std::span<const float> samples, double seconds, double level) {
    const double measured = rms(samples.first(std::min(samples.size(), samplesFor(seconds))));
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    return measured > 0.0 ? static_cast<float>(largest * level / measured) : 0.0f;
}

/// Adds a sine whose frequency glides exponentially from `startHz` to `endHz`
/// with time constant `glideSeconds`, under an exponential decay.
void addSweptSine(std::vector<float>& out, double amplitude, double startHz, double endHz, double glideSeconds,
                  double decaySeconds) {
    // Phase is summed step by step because the frequency moves; computing sin(2π·f(t)·t) directly
    // would sweep through the wrong pitches.
    double phase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = timeOf(n);
        const double frequency = endHz + (startHz - endHz) * std::exp(-t / glideSeconds);
        phase += kTwoPi * frequency / kSampleRate;
        out[n] += static_cast<float>(amplitude * std::exp(-t / decaySeconds) * std::sin(phase));
    }
}

}  // namespace

Clip generateTurboWhistle() {
    // 2 s and whole-hertz frequencies: every partial and the vibrato complete
    // whole cycles, so the loop is seamless.
    const std::size_t length = samplesFor(2.0);
    Rng rng(0x7B0ull);
    std::vector<float> air = whiteNoise(length, rng);
    filterLoop(air, Biquad::bandPass(kTurboWhistleHz, 6.0));
    const double airLevel = rms(air);
    std::vector<float> out(length);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        // Vibrato of ±0.2 % at 3 Hz: modulation index = deviation / rate.
        const double phase = kTwoPi * kTurboWhistleHz * t + (0.002 * kTurboWhistleHz / 3.0) * std::sin(kTwoPi * 3.0 * t);
        out[n] = static_cast<float>(std::sin(phase) + kWhistleOvertone * std::sin(2.0 * phase) +
                                    0.1 * std::sin(kTwoPi * kTurboWhistleHz / 2.0 * t) + kWhistleAir * air[n] / airLevel);
    }
    return toClip("Turbo", out, 1, peakForLevel(out, 2.0, kWhistleLevel));
}

Clip generateFullBoost() {
    const std::size_t length = samplesFor(2.0);
    Rng rng(0xB005ull);
    std::vector<float> hiss = whiteNoise(length, rng);
    filterLoop(hiss, Biquad::bandPass(kBoostHissHz, 0.7));
    smoothHiss(hiss, true, kBoostStepPerLevel);
    std::vector<float> rumble = whiteNoise(length, rng);
    filterLoop(rumble, Biquad::lowPass(300.0, 0.707));
    const double hissLevel = rms(hiss);
    const double rumbleLevel = rms(rumble);
    std::vector<float> out(length);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        const double flutter = 1.0 + 0.15 * std::sin(kTwoPi * 18.0 * t);  // 36 cycles per loop
        out[n] = static_cast<float>(hiss[n] / hissLevel * flutter + 0.4 * rumble[n] / rumbleLevel +
                                    kBoostWhine * std::sin(kTwoPi * 3600.0 * t));
    }
    return toClip("FullBoost", out, 1, peakForLevel(out, 2.0, 0.152));  // the level it had before its hiss was evened out
}

Clip generateBlowOff(bool fullBoost) {
    // Long enough to be heard as the valve venting, not as a tick.
    const double seconds = fullBoost ? 1.3 : 0.8;
    const std::size_t length = samplesFor(seconds);
    Rng rng(fullBoost ? 0xB0F2ull : 0xB0F1ull);
    const std::vector<float> noise = whiteNoise(length, rng);
    std::vector<float> hiss(length);
    // The band centre falls to 1.2 kHz as the valve's pressure drops; the
    // filter is redesigned every 64 samples, which is smooth enough for noise.
    Biquad band = Biquad::bandPass(kBlowOffStartHz, 1.4);
    for (std::size_t n = 0; n < length; ++n) {
        if (n % 64 == 0)
            band = Biquad::bandPass(1200.0 + (kBlowOffStartHz - 1200.0) * std::exp(-timeOf(n) / (fullBoost ? 0.3 : 0.22)), 1.4);
        hiss[n] = band.process(noise[n]);
    }
    // Both blow-offs vent at once at full boost, near the camera: raw band
    // noise (peaks at four times its RMS, sizzle up to the top from the
    // band-pass's skirt) stepped the mix there by up to 0.14.
    smoothHiss(hiss, false, kBlowOffStepPerLevel);
    std::vector<float> out(length);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        const double attack = std::min(1.0, t / kBlowOffAttackSeconds);
        const double decay = std::exp(-t / (fullBoost ? 0.45 : 0.28));
        const double flutter = fullBoost ? 1.0 - 0.45 * std::exp(-t / 0.4) * (0.5 + 0.5 * std::cos(kTwoPi * 24.0 * t)) : 1.0;
        out[n] = static_cast<float>(hiss[n] * attack * decay * flutter);
    }
    fadeEdges(out, 0.0, 0.1);
    // As loud over the first 0.3 s as the burst was before it was evened out.
    return toClip(fullBoost ? "BlowOff_FullBoost" : "BlowOff", out, 1, peakForLevel(out, 0.3, fullBoost ? 0.205 : 0.149));
}

Clip generateBackfire(int variant) {
    struct Shape {
        double thumpHz, crackleDensity, seconds;
    };
    constexpr std::array<Shape, 3> kShapes = {{{95.0, 0.004, 0.32}, {120.0, 0.007, 0.38}, {75.0, 0.002, 0.3}}};
    const Shape shape = kShapes[static_cast<std::size_t>(std::clamp(variant, 0, 2))];
    const std::size_t length = samplesFor(shape.seconds);
    Rng rng(0xBAC0ull + static_cast<std::uint64_t>(variant));
    std::vector<float> out(length, 0.0f);
    addSweptSine(out, 0.9, shape.thumpHz * 2.0, shape.thumpHz * 0.5, 0.02, 0.07);
    // The crack: a few milliseconds of loud broadband noise.
    for (std::size_t n = 0; n < samplesFor(0.006); ++n) out[n] += static_cast<float>(rng.bipolar() * std::exp(-timeOf(n) / 0.002));
    // Crackle: sparse clicks that thin out as the exhaust gas burns off.
    for (std::size_t n = samplesFor(0.01); n < length; ++n)
        if (rng.uniform() < shape.crackleDensity * std::exp(-timeOf(n) / 0.1)) out[n] += static_cast<float>(rng.bipolar() * 0.8);
    filterOnce(out, Biquad::lowPass(1500.0, 0.707));
    filterOnce(out, Biquad::lowPass(1500.0, 0.707));
    fadeEdges(out, 0.002, 0.03);
    // A pop under the engine, not a gunshot over it: the car plays it at up
    // to the engine's own volume.
    return toClip("Backfire_" + std::to_string(variant + 1), out, 1, kBackfirePeak);
}

Clip generateCrash(int variant) {
    // Metal panels ring at inharmonic modes; each variant is a different panel.
    constexpr std::array<double, 6> kModeRatios = {1.0, 2.37, 3.84, 5.26, 7.35, 10.1};
    constexpr std::array<double, 3> kBaseHz = {310.0, 240.0, 420.0};
    const std::size_t v = static_cast<std::size_t>(std::clamp(variant, 0, 2));
    const std::size_t length = samplesFor(1.6 + 0.15 * static_cast<double>(v));
    Rng rng(0xC4A5ull + v);
    std::vector<float> out(length, 0.0f);
    addSweptSine(out, 1.0, 90.0, 38.0, 0.05, 0.25);
    std::vector<float> crunch = whiteNoise(length, rng);
    filterOnce(crunch, Biquad::lowPass(3000.0 + 1000.0 * static_cast<double>(v), 0.707));
    // Panels fold in a few blows, not one: bursts of crunch after the first hit.
    constexpr std::array<double, 4> kBlows = {0.0, 0.07, 0.16, 0.29};
    constexpr std::array<double, 4> kBlowGains = {1.0, 0.7, 0.55, 0.35};
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        double blows = 0.0;
        for (std::size_t b = 0; b < kBlows.size(); ++b)
            if (t >= kBlows[b]) blows += kBlowGains[b] * std::exp(-(t - kBlows[b]) / 0.09);
        double ring = 0.0;
        for (std::size_t m = 0; m < kModeRatios.size(); ++m) {
            const double hz = kBaseHz[v] * kModeRatios[m] * (1.0 + 0.01 * std::sin(static_cast<double>(m) * 1.7));
            ring += std::sin(kTwoPi * hz * t) * std::exp(-t / (0.9 / (1.0 + 0.5 * static_cast<double>(m)))) / (1.0 + 0.4 * static_cast<double>(m));
        }
        out[n] += static_cast<float>(0.8 * crunch[n] * blows + 0.45 * ring);
    }
    // Debris and glass: small ticks and bright pings that go on for a second.
    for (std::size_t n = samplesFor(0.08); n < length; ++n) {
        if (rng.uniform() < 0.003 * std::exp(-timeOf(n) / 0.5)) {
            const std::size_t end = std::min(length, n + samplesFor(0.004));
            for (std::size_t i = n; i < end; ++i) out[i] += static_cast<float>(0.3 * rng.bipolar() * std::exp(-timeOf(i - n) / 0.001));
        }
        if (rng.uniform() < 0.0004 * std::exp(-timeOf(n) / 0.6)) {
            const double hz = 3000.0 + 3000.0 * rng.uniform();
            const std::size_t end = std::min(length, n + samplesFor(0.06));
            for (std::size_t i = n; i < end; ++i)
                out[i] += static_cast<float>(0.12 * std::sin(kTwoPi * hz * timeOf(i - n)) * std::exp(-timeOf(i - n) / 0.015));
        }
    }
    fadeEdges(out, 0.0005, 0.15);
    return toClip("Crash_" + std::to_string(variant + 1), out, 1, 0.95f);
}

Clip generateImpact(int variant) {
    // A body hitting stone or wood: no ringing, a low thud with a short
    // muffled crunch; each variant a different weight of hit.
    struct Shape {
        double thudHz, crunchHz, seconds;
    };
    constexpr std::array<Shape, 3> kShapes = {{{95.0, 700.0, 0.55}, {75.0, 550.0, 0.6}, {120.0, 900.0, 0.5}}};
    const std::size_t v = static_cast<std::size_t>(std::clamp(variant, 0, 2));
    const Shape shape = kShapes[v];
    const std::size_t length = samplesFor(shape.seconds);
    Rng rng(0x1A9Cull + v);
    std::vector<float> out(length, 0.0f);
    addSweptSine(out, 1.0, shape.thudHz * 1.6, shape.thudHz * 0.5, 0.03, 0.11);
    std::vector<float> crunch = whiteNoise(length, rng);
    filterOnce(crunch, Biquad::lowPass(shape.crunchHz, 0.707));
    filterOnce(crunch, Biquad::lowPass(shape.crunchHz, 0.707));
    const double crunchLevel = rms(crunch);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        // The panel's second knock, 18 ms after the first.
        const double knock = t > 0.018 ? 0.5 * std::sin(kTwoPi * shape.thudHz * 1.9 * (t - 0.018)) * std::exp(-(t - 0.018) / 0.04) : 0.0;
        out[n] += static_cast<float>(0.6 * crunch[n] / crunchLevel * std::exp(-t / 0.05) + knock);
    }
    filterOnce(out, Biquad::lowPass(1400.0, 0.707));
    fadeEdges(out, 0.001, 0.08);
    return toClip("Impact_" + std::to_string(v + 1), out, 1, 0.95f);
}

}  // namespace content::audio
