/*
 * Renders drums, bass, chords and plucks sample by sample and adds them into a stereo mix. Each
 * voice starts at frame `at` and keeps its oscillator phase and filter state in locals, so notes
 * can overlap without disturbing each other. The snare, hat and cymbal draw one number per sample
 * from the caller's Rng, so the order of those calls affects the sound. Chords and plucks also
 * feed a separate echo buffer, and addEcho must run after the notes it should repeat have been
 * added there.
 */
#include "content/audio/music_instruments.hpp"

#include <algorithm>
#include <cmath>

namespace content::audio::music {
namespace {

double timeOf(std::size_t n) { return static_cast<double>(n) / kSampleRate; }
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate); }

/// Band-limited sawtooth (polyBLEP), -1..1; `phase` advances by hz/kSampleRate.
float sawStep(double& phase, double hz) {
    const double dt = hz / kSampleRate;
    double v = 2.0 * phase - 1.0;
    // Within one step of the wrap, a polynomial smooths the jump that would otherwise alias. At
    // phase 0 the raw -1 becomes 0, and just below phase 1 the raw 1 also becomes 0, so both sides
    // meet.
    if (phase < dt) {
        const double x = phase / dt;
        v -= x + x - x * x - 1.0;
    } else if (phase > 1.0 - dt) {
        const double x = (phase - 1.0) / dt;
        v -= x * x + x + x + 1.0;
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return static_cast<float>(v);
}

/// State-variable low-pass (trapezoidal form), stable while its cutoff moves.
class SweepLowPass {
public:
    void setCutoff(double hz, double q) {
        // The upper limit keeps tan away from its pole at half the sample rate. Only coefficients
        // change here, not m_ic1 and m_ic2, so retuning mid-note does not restart the filter.
        // Before the first call process returns 0.
        const double g = std::tan(std::numbers::pi * std::clamp(hz, 20.0, kSampleRate * 0.45) / kSampleRate);
        const double k = 1.0 / q;
        m_a1 = 1.0 / (1.0 + g * (g + k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }
    float process(float x) {
        const double v3 = x - m_ic2;
        const double v1 = m_a1 * m_ic1 + m_a2 * v3;
        const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2.0 * v1 - m_ic1;
        m_ic2 = 2.0 * v2 - m_ic2;
        return static_cast<float>(v2);
    }

private:
    double m_a1 = 0, m_a2 = 0, m_a3 = 0, m_ic1 = 0, m_ic2 = 0;
};

}  // namespace

Pan::Pan(float position) {
    // Maps -1..1 to 0..π/2, so left² + right² stays 1 and power is the same at each position; the
    // centre gives about 0.707 per side.
    const double angle = (std::clamp(position, -1.0f, 1.0f) + 1.0f) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

const Pan kCentre(0.0f);
const Pan kHatPan(0.25f);
const Pan kWashLeft(-0.4f);
const Pan kWashRight(0.4f);

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void kick(StereoMix& mix, std::size_t at, float gain) {
    double phase = 0.0;
    const std::size_t length = samplesFor(0.45);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        phase += kTwoPi * (48.0 + 110.0 * std::exp(-t / 0.03)) / kSampleRate;
        const double click = t < 0.003 ? 0.4 * (1.0 - t / 0.003) : 0.0;
        // The decay still leaves about 20 % at 0.45 s, so the last 10 ms ramp down to avoid a
        // click.
        const double release = n + samplesFor(0.01) > length ? static_cast<double>(length - n) / samplesFor(0.01) : 1.0;
        mix.add(at + n, static_cast<float>(gain * (std::sin(phase) * std::exp(-t / 0.28) + click) * release), kCentre);
    }
}

void snare(StereoMix& mix, std::size_t at, float gain, Rng& rng) {
    Biquad crisp = Biquad::highPass(1500.0, 0.707);
    const std::size_t length = samplesFor(0.3);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        const double body = std::sin(kTwoPi * 185.0 * t) * std::exp(-t / 0.06);
        const double rattle = crisp.process(static_cast<float>(rng.bipolar())) * std::exp(-t / 0.1);
        mix.add(at + n, static_cast<float>(gain * (0.6 * body + 0.9 * rattle)), kCentre);
    }
}

void hat(StereoMix& mix, std::size_t at, float gain, bool open, Rng& rng) {
    Biquad sizzle = Biquad::highPass(7000.0, 0.707);
    const double decay = open ? 0.18 : 0.03;
    // Five time constants bring the noise down to about 0.7 %: 0.9 s open, 0.15 s closed.
    const std::size_t length = samplesFor(decay * 5.0);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        mix.add(at + n, static_cast<float>(gain * sizzle.process(static_cast<float>(rng.bipolar())) * std::exp(-t / decay)), kHatPan);
    }
}

void cymbal(StereoMix& mix, std::size_t at, float gain, Rng& rng) {
    Biquad wash = Biquad::highPass(4500.0, 0.6);
    const std::size_t length = samplesFor(1.5);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        const float v = static_cast<float>(gain * wash.process(static_cast<float>(rng.bipolar())) * std::exp(-t / 0.45) *
                                           (1.0 - t / 1.5));
        mix.add(at + n, v, (n % 2 == 0) ? kWashLeft : kWashRight);
    }
}

void bassNote(StereoMix& mix, std::size_t at, double seconds, int midi, float gain, double cutoffHz, float drive) {
    const double hz = midiHz(midi);
    const std::size_t held = samplesFor(seconds);
    const std::size_t release = samplesFor(0.03);
    SweepLowPass filter;
    double phase = 0.0;
    double subPhase = 0.0;
    for (std::size_t n = 0; n < held + release; ++n) {
        const double t = timeOf(n);
        // Runs at n = 0, so the cutoff is set before the first process call. It opens at 3.5 times
        // cutoffHz and settles with an 80 ms time constant; updating every 16 samples saves tan
        // and exp calls.
        if (n % 16 == 0) filter.setCutoff(cutoffHz * (1.0 + 2.5 * std::exp(-t / 0.08)), 1.2);
        const double attack = std::min(1.0, t / 0.003);
        const double tail = n < held ? 1.0 : 1.0 - static_cast<double>(n - held) / static_cast<double>(release);
        const float saw = sawStep(phase, hz);
        subPhase += hz / kSampleRate;
        const double sub = std::sin(kTwoPi * subPhase);
        const float v = filter.process(saw) + static_cast<float>(0.5 * sub);
        // Gain and envelope are applied after softClip, so the distortion does not thin out as the
        // note fades.
        mix.add(at + n, static_cast<float>(gain * attack * tail * (0.85 + 0.15 * std::exp(-t / 0.2))) * softClip(v, drive), kCentre);
    }
}

void chordNote(StereoMix& mix, StereoMix& echo, std::size_t at, double seconds, int midi, float gain, float echoGain,
               double brightnessHz, float pan) {
    const double hz = midiHz(midi);
    const Pan placed(pan);
    // Notes of 0.4 s or more swell in and release slowly; shorter ones start fast and sink towards
    // 55 % while held.
    const bool pad = seconds >= 0.4;
    const double attackSeconds = pad ? 0.08 : 0.004;
    const double releaseSeconds = pad ? 0.3 : 0.08;
    const std::size_t held = samplesFor(seconds);
    const std::size_t length = held + samplesFor(releaseSeconds);
    Biquad low = Biquad::lowPass(brightnessHz, 0.8);
    Biquad high = Biquad::highPass(250.0, 0.707);
    double phaseA = 0.0;
    // A different starting phase keeps the two saws from beginning in step. At 440 Hz they run at
    // about 441.8 and 438.2 Hz, beating 3.6 times a second.
    double phaseB = 0.37;
    const double detune = std::pow(2.0, 7.0 / 1200.0);  // ±7 cents
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        const double attack = std::min(1.0, t / attackSeconds);
        const double body = pad ? 1.0 : 0.55 + 0.45 * std::exp(-t / 0.12);
        const double tail = n < held ? 1.0 : std::exp(-timeOf(n - held) / (releaseSeconds / 4.0));
        const float v = 0.5f * (sawStep(phaseA, hz * detune) + sawStep(phaseB, hz / detune));
        const float shaped = static_cast<float>(attack * body * tail) * high.process(low.process(v));
        mix.add(at + n, gain * shaped, placed);
        echo.add(at + n, echoGain * shaped, placed);
    }
}

void pluckNote(StereoMix& mix, StereoMix& echo, std::size_t at, int midi, float gain, float echoGain, float pan) {
    const double hz = midiHz(midi);
    const std::size_t length = samplesFor(0.6);
    Biquad soften = Biquad::lowPass(3500.0, 0.707);
    const Pan placed(pan);
    double phase = 0.0;
    for (std::size_t n = 0; n < length; ++n) {
        const double t = timeOf(n);
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        // Falls from 1 at phase 0 to -1 at 0.5 and climbs back; weighted 0.7 and 0.3, the blend
        // with the square stays within -1..1.
        const double triangle = 4.0 * std::fabs(phase - 0.5) - 1.0;
        const double square = phase < 0.5 ? 1.0 : -1.0;
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.18) * (1.0 - t / 0.6);
        const float shaped = static_cast<float>(envelope) * soften.process(static_cast<float>(0.7 * triangle + 0.3 * square));
        mix.add(at + n, gain * shaped, placed);
        echo.add(at + n, echoGain * shaped, placed);
    }
}

void addEcho(StereoMix& mix, const StereoMix& send, double delaySeconds, float feedback, float level) {
    // At least one frame, so the loop reads only repeats it has already computed.
    const std::size_t delay = std::max<std::size_t>(1, samplesFor(delaySeconds));
    // These hold only the repeats, not the dry sound. With feedback 0.5, a left impulse of 1 gives
    // 1 on the right after one delay, 0.5 on the left after two and 0.25 on the right after three.
    // Feedback must stay below 1 for the repeats to die away.
    std::vector<float> left(send.frames(), 0.0f);
    std::vector<float> right(send.frames(), 0.0f);
    for (std::size_t n = delay; n < send.frames(); ++n) {
        // Ping-pong: each repeat crosses to the other side.
        left[n] = send.right[n - delay] + feedback * right[n - delay];
        right[n] = send.left[n - delay] + feedback * left[n - delay];
    }
    for (std::size_t n = 0; n < std::min(mix.frames(), send.frames()); ++n) {
        mix.left[n] += level * left[n];
        mix.right[n] += level * right[n];
    }
}

}  // namespace content::audio::music
