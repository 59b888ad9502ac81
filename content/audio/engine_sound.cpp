#include "content/audio/engine_sound.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "content/audio/dsp.hpp"

namespace content::audio {
namespace {

/// One exhaust pulse of the firing pattern.
struct Pulse {
    double phase;   ///< position in the cycle, 0..1
    double weight;  ///< relative strength, 1 = nominal cylinder
};

/// How a kind sounds. Frequencies are at pitch 1; levels are relative to the
/// tonal stack's RMS.
struct EngineProfile {
    int cycleSamples;          ///< one period of the whole firing pattern (samples)
    int pulsesPerCycle;        ///< the firing harmonic's index in the cycle's spectrum
    int cyclesPerLoop;         ///< loop length = cycleSamples × cyclesPerLoop
    std::vector<Pulse> pulses;
    double slope;              ///< partials above the firing frequency fall as (f/F)^-slope
    double subOrderCorner;     ///< partials below F are scaled by r²/(r² + corner), r = f/F
    double formantHz;          ///< exhaust resonance that colours the stack
    double formantGain;        ///< its added amplitude, relative to the firing partial
    double formantOctaves;     ///< its width (standard deviation, octaves)
    double phaseScatter;       ///< 0: coherent pulses (peaky, buzzy); 1: random phases (smooth)
    double topHz;              ///< highest partial
    double combustionNoise;    ///< level of the noise gated by the firing pulses
    double combustionNoiseHz;  ///< its band centre
    double gateWidth;          ///< width of each noise gate, fraction of the firing period
    double intakeNoise;        ///< level of the steady low intake hiss
    double roughness;          ///< depth of slow cycle-to-cycle level variation (0..1)
    double roughnessHz;        ///< how fast that variation moves
    double drive;              ///< soft-clip drive, 0 = clean
    std::uint64_t seed;
};

// The firing partial is what the ear takes as the engine's pitch; every other
// partial is kept below this share of it so the pitch always tracks the rpm.
constexpr double kMaxOtherPartial = 0.8;

EngineProfile profileFor(EngineKind kind) {
    switch (kind) {
        case EngineKind::I4:
            return {756, 4, 175, {{0.0, 1.0}, {0.252, 0.96}, {0.499, 1.03}, {0.751, 0.98}},
                    0.55, 0.35, 1700.0, 0.35, 0.6, 0.15, 8000.0,
                    0.25, 2200.0, 0.5, 0.06, 0.04, 12.0, 1.6, 0x14A11ull};
        case EngineKind::I6:
            return {490, 3, 270, {{0.0, 1.0}, {1.0 / 3.0, 1.0}, {2.0 / 3.0, 1.0}},
                    1.15, 0.35, 1100.0, 0.15, 0.8, 0.9, 6000.0,
                    0.08, 1500.0, 0.7, 0.05, 0.02, 8.0, 0.6, 0x16B22ull};
        case EngineKind::V8:
            return {840, 4, 158, {{0.0, 1.0}, {0.21, 0.7}, {0.54, 0.95}, {0.74, 0.6}},
                    0.8, 0.06, 600.0, 0.3, 1.0, 0.1, 6000.0,
                    0.2, 900.0, 0.55, 0.05, 0.06, 6.0, 1.2, 0x58C33ull};
        case EngineKind::Rotary:
            return {294, 2, 450, {{0.0, 1.0}, {0.53, 0.7}},
                    0.6, 0.12, 2600.0, 0.4, 0.7, 0.35, 7000.0,
                    0.4, 2500.0, 0.35, 0.08, 0.12, 25.0, 1.8, 0x20D44ull};
    }
    return profileFor(EngineKind::I4);
}

/// Spectral envelope of one pulse, as a function of r = f / firing frequency.
double pulseEnvelope(const EngineProfile& p, double frequencyHz, double firingHz) {
    const double r = frequencyHz / firingHz;
    const double body = r <= 1.0 ? r * r / (r * r + p.subOrderCorner) * (1.0 + p.subOrderCorner)
                                 : std::pow(r, -p.slope);
    const double octaves = std::log2(frequencyHz / p.formantHz);
    return body + p.formantGain * std::exp(-0.5 * octaves * octaves / (p.formantOctaves * p.formantOctaves));
}

/// One cycle of the harmonic stack: the spectrum of the pulse train, built
/// partial by partial so the firing partial's lead is by construction.
std::vector<float> tonalCycle(const EngineProfile& p, Rng& rng) {
    const double cycleHz = static_cast<double>(kSampleRate) / p.cycleSamples;
    const double firingHz = cycleHz * p.pulsesPerCycle;
    const int partials = static_cast<int>(std::min(p.topHz, kSampleRate * 0.45) / cycleHz);
    double totalWeight = 0.0;
    for (const Pulse& pulse : p.pulses) totalWeight += pulse.weight;

    std::vector<double> amplitude(static_cast<std::size_t>(partials) + 1, 0.0);
    std::vector<double> phase(amplitude.size(), 0.0);
    for (int h = 1; h <= partials; ++h) {
        std::complex<double> pattern = 0.0;
        for (const Pulse& pulse : p.pulses) pattern += pulse.weight * std::polar(1.0, -kTwoPi * h * pulse.phase);
        pattern /= totalWeight;
        amplitude[static_cast<std::size_t>(h)] = std::abs(pattern) * pulseEnvelope(p, h * cycleHz, firingHz);
        phase[static_cast<std::size_t>(h)] = std::arg(pattern) + p.phaseScatter * kTwoPi * rng.uniform();
    }
    const double firing = amplitude[static_cast<std::size_t>(p.pulsesPerCycle)];
    for (int h = 1; h <= partials; ++h)
        if (h != p.pulsesPerCycle)
            amplitude[static_cast<std::size_t>(h)] = std::min(amplitude[static_cast<std::size_t>(h)], kMaxOtherPartial * firing);

    std::vector<float> cycle(static_cast<std::size_t>(p.cycleSamples));
    for (int n = 0; n < p.cycleSamples; ++n) {
        double sum = 0.0;
        for (int h = 1; h <= partials; ++h)
            sum += amplitude[static_cast<std::size_t>(h)] *
                   std::cos(kTwoPi * h * n / p.cycleSamples + phase[static_cast<std::size_t>(h)]);
        cycle[static_cast<std::size_t>(n)] = static_cast<float>(sum);
    }
    const double level = rms(cycle);
    for (float& s : cycle) s = static_cast<float>(s / level);
    return cycle;
}

/// 0..1 envelope that opens around each pulse: gates the combustion noise so
/// the rasp fires with the cylinders.
std::vector<float> firingGate(const EngineProfile& p) {
    const double halfWidth = 0.5 * p.gateWidth / p.pulsesPerCycle;  // in cycles
    std::vector<float> gate(static_cast<std::size_t>(p.cycleSamples), 0.0f);
    for (int n = 0; n < p.cycleSamples; ++n) {
        const double t = static_cast<double>(n) / p.cycleSamples;
        double g = 0.0;
        for (const Pulse& pulse : p.pulses) {
            double d = t - pulse.phase;
            d -= std::round(d);  // distance on the circle, -0.5..0.5
            if (std::fabs(d) < halfWidth) g += pulse.weight * 0.5 * (1.0 + std::cos(std::numbers::pi * d / halfWidth));
        }
        gate[static_cast<std::size_t>(n)] = static_cast<float>(std::min(g, 1.0));
    }
    return gate;
}

}  // namespace

std::string_view engineKindName(EngineKind kind) {
    switch (kind) {
        case EngineKind::I4: return "I4";
        case EngineKind::I6: return "I6";
        case EngineKind::V8: return "V8";
        case EngineKind::Rotary: return "Rotary";
    }
    return "I4";
}

std::optional<EngineKind> engineKindFromName(std::string_view name) {
    for (EngineKind kind : kEngineKinds)
        if (engineKindName(kind) == name) return kind;
    return std::nullopt;
}

std::string engineClipName(EngineKind kind) { return "Engine_" + std::string(engineKindName(kind)); }

double firingFrequencyHz(EngineKind kind) {
    const EngineProfile p = profileFor(kind);
    return static_cast<double>(kSampleRate) * p.pulsesPerCycle / p.cycleSamples;
}

int engineCycleSamples(EngineKind kind) { return profileFor(kind).cycleSamples; }

Clip generateEngineLoop(EngineKind kind) {
    const EngineProfile p = profileFor(kind);
    Rng rng(p.seed);
    const std::vector<float> cycle = tonalCycle(p, rng);
    const std::vector<float> gate = firingGate(p);
    const auto cycleLength = static_cast<std::size_t>(p.cycleSamples);
    const std::size_t length = cycleLength * static_cast<std::size_t>(p.cyclesPerLoop);

    std::vector<float> combustion = whiteNoise(length, rng);
    filterLoop(combustion, Biquad::bandPass(p.combustionNoiseHz, 0.8));
    const double combustionLevel = rms(combustion);
    std::vector<float> intake = whiteNoise(length, rng);
    filterLoop(intake, Biquad::lowPass(600.0, 0.707));
    filterLoop(intake, Biquad::highPass(80.0, 0.707));
    const double intakeLevel = rms(intake);
    const std::vector<float> wobble = loopedWobble(length, p.roughnessHz, rng);

    std::vector<float> loop(length);
    for (std::size_t n = 0; n < length; ++n) {
        const float g = gate[n % cycleLength];
        const double tonal = cycle[n % cycleLength] * (1.0 + p.roughness * wobble[n]);
        const double rasp = p.combustionNoise * combustion[n] / combustionLevel * g;
        const double hiss = p.intakeNoise * intake[n] / intakeLevel * (0.7 + 0.3 * g);
        loop[n] = static_cast<float>((tonal + rasp + hiss) * 0.3);
    }
    for (float& s : loop) s = softClip(s, static_cast<float>(p.drive));
    // Clipping an uneven pulse shifts its mean; a circular high-pass at 15 Hz
    // removes the offset without breaking the seam.
    filterLoop(loop, Biquad::highPass(15.0, 0.707));
    // The exhaust note lives below a few kHz; what the pulses and the rasp
    // put above it is fizz that reads as clicks at full throttle.
    filterLoop(loop, Biquad::lowPass(kEngineTopHz, 0.707));
    filterLoop(loop, Biquad::lowPass(kEngineTopHz, 0.707));
    return toClip(engineClipName(kind), loop, 1, kEnginePeak);
}

}  // namespace content::audio
