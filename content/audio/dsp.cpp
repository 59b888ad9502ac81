/*
 * Turns seeded noise and other sample buffers into finished clips. The noise functions draw from
 * the caller's generator by reference, so the order and number of draws decide every later value.
 * The buffer functions then filter, level or step-limit the samples in place, and a final step
 * scales and quantises them. Filters are passed by value, so each call works on its own copy of
 * the filter's memory.
 */
#include "content/audio/dsp.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content::audio {

// A zero state would stay zero through every shift and xor, so seed 0 is swapped for a fixed
// non-zero constant.
Rng::Rng(std::uint64_t seed) : m_state(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}

double Rng::uniform() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const std::uint64_t value = m_state * 0x2545F4914F6CDD1Dull;
    // Dropping 11 bits leaves 53, as many as a double holds exactly; dividing by 2^53 makes the
    // largest result 1 - 2^-53, so 1.0 is never returned.
    return static_cast<double>(value >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::bipolar() { return uniform() * 2.0 - 1.0; }

Biquad::Biquad(double b0, double b1, double b2, double a1, double a2)
    : m_b0(b0), m_b1(b1), m_b2(b2), m_a1(a1), m_a2(a2) {}

namespace {
struct Prototype {
    double cosW, alpha;
};
Prototype prototype(double frequencyHz, double q, int sampleRate) {
    // Staying below half the sample rate keeps sin(w) positive, and with q floored at 0.05 alpha
    // is positive and finite, which keeps the filters stable.
    const double nyquistSafe = std::clamp(frequencyHz, 1.0, sampleRate * 0.49);
    const double w = kTwoPi * nyquistSafe / sampleRate;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}
}  // namespace

Biquad Biquad::lowPass(double cutoffHz, double q, int sampleRate) {
    const auto [c, alpha] = prototype(cutoffHz, q, sampleRate);
    const double a0 = 1.0 + alpha;
    // Dividing by a0 here spares process() the division. The coefficients give a gain of 1 at 0
    // Hz.
    return {(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

Biquad Biquad::highPass(double cutoffHz, double q, int sampleRate) {
    const auto [c, alpha] = prototype(cutoffHz, q, sampleRate);
    const double a0 = 1.0 + alpha;
    return {(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

Biquad Biquad::bandPass(double centreHz, double q, int sampleRate) {
    const auto [c, alpha] = prototype(centreHz, q, sampleRate);
    const double a0 = 1.0 + alpha;
    return {alpha / a0, 0.0, -alpha / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

float Biquad::process(float x) {
    // The history is kept in double, so rounding the returned float does not feed back into later
    // outputs.
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return static_cast<float>(y);
}

void filterOnce(std::span<float> samples, Biquad filter) {
    for (float& s : samples) s = filter.process(s);
}

void filterLoop(std::span<float> loop, Biquad filter) {
    // This pass discards its output and leaves the samples untouched; only the filter's memory
    // carries over to the next line.
    for (float s : loop) filter.process(s);
    for (float& s : loop) s = filter.process(s);
}

std::vector<float> whiteNoise(std::size_t count, Rng& rng) {
    std::vector<float> out(count);
    for (float& s : out) s = static_cast<float>(rng.bipolar());
    return out;
}

std::vector<float> loopedWobble(std::size_t length, double cutoffHz, Rng& rng) {
    std::vector<float> wobble = whiteNoise(length, rng);
    filterLoop(wobble, Biquad::lowPass(cutoffHz, 0.707));
    filterLoop(wobble, Biquad::lowPass(cutoffHz, 0.707));
    const double level = rms(wobble);
    for (float& s : wobble) s = static_cast<float>(s / level);
    return wobble;
}

void evenLevel(std::span<float> samples, double smoothSeconds, bool loop) {
    if (samples.empty()) return;
    // One-pole smoothing coefficient: after smoothSeconds the envelope has covered about 63 % of a
    // jump in power.
    const double rate = 1.0 - std::exp(-1.0 / (smoothSeconds * kSampleRate));
    const double mean = rms(samples) * rms(samples);
    std::vector<double> envelope(samples.size());
    // Forwards, then backwards over the forward envelope; a loop first runs
    // each pass once around to start from its own tail.
    double power = mean;
    if (loop) {
        for (float s : samples) power += rate * (static_cast<double>(s) * s - power);
    }
    for (std::size_t n = 0; n < samples.size(); ++n) envelope[n] = power += rate * (static_cast<double>(samples[n]) * samples[n] - power);
    power = loop ? envelope.back() : mean;
    if (loop) {
        for (std::size_t n = envelope.size(); n-- > 0;) power += rate * (envelope[n] - power);
    }
    for (std::size_t n = envelope.size(); n-- > 0;) envelope[n] = power += rate * (envelope[n] - power);
    // The envelope is a power, hence the square root. The term relative to the mean limits the
    // gain in near-silent stretches, and 1e-30 avoids 0/0 in a fully silent buffer.
    for (std::size_t n = 0; n < samples.size(); ++n)
        samples[n] = static_cast<float>(samples[n] / std::sqrt(envelope[n] + 1e-12 * mean + 1e-30));
    const double level = rms(samples);
    if (level > 0.0) {
        for (float& s : samples) s = static_cast<float>(s / level);
    }
}

void limitSteps(std::span<float> samples, float largest, bool loop) {
    // Written as a negated comparison so that a NaN limit also leaves the samples unchanged.
    if (samples.empty() || !(largest > 0.0f)) return;
    const float knee = 0.5f * largest;
    const float room = largest - knee;
    // Tracking the input (not summing limited steps) keeps the output from
    // drifting away from it: it re-joins the input at the next small step.
    const auto follow = [&](float held, float input) {
        const float step = input - held;
        if (std::fabs(step) <= knee) return input;
        // With largest 0.2, knee and room are both 0.1: a step of 0.3 becomes 0.1 + 0.1·tanh(2),
        // about 0.196.
        return held + std::copysign(knee + room * std::tanh((std::fabs(step) - knee) / room), step);
    };
    // A one-shot starts from silence, so its first sample is limited too.
    float held = loop ? samples.back() : 0.0f;
    if (loop) {
        for (float s : samples) held = follow(held, s);
    }
    for (float& s : samples) s = held = follow(held, s);
}

float softClip(float x, float drive) {
    // Zero drive would divide 0 by 0, so it passes the input through.
    if (drive <= 0.0f) return x;
    return std::tanh(drive * x) / std::tanh(drive);
}

Clip toClip(std::string name, std::span<const float> samples, int channels, float peak) {
    if (channels < 1 || samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("clip '" + name + "': sample count does not match the channel count");
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    const float scale = largest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) / largest : 0.0f;
    Clip clip;
    clip.name = std::move(name);
    clip.channels = channels;
    clip.samples.resize(samples.size());
    // Scaling by 32767 keeps both signs symmetric, so -32768 never occurs; a peak of 0.35 lands on
    // 11468.
    for (std::size_t i = 0; i < samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return clip;
}

double rms(std::span<const float> samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace content::audio
