#pragma once
// Small signal-processing building blocks shared by the sound generators.
// Everything is deterministic: the same seed gives the same clip on every run.

#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "content/audio/clip.hpp"

namespace content::audio {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// xorshift64* noise: fast, reproducible across platforms (unlike std's distributions).
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    double uniform();  ///< [0, 1)
    double bipolar();  ///< [-1, 1)

private:
    std::uint64_t m_state;
};

/// Second-order filter (the usual audio-cookbook designs), direct form I.
class Biquad {
public:
    static Biquad lowPass(double cutoffHz, double q, int sampleRate = kSampleRate);
    static Biquad highPass(double cutoffHz, double q, int sampleRate = kSampleRate);
    /// Peak gain 1 at the centre frequency.
    static Biquad bandPass(double centreHz, double q, int sampleRate = kSampleRate);

    float process(float x);

private:
    Biquad(double b0, double b1, double b2, double a1, double a2);
    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

/// Filters a buffer in place from silence.
void filterOnce(std::span<float> samples, Biquad filter);

/// Filters a loop as a circle: one pass settles the filter on the loop's own
/// tail, the second pass writes the output, so the seam carries no filter
/// start-up transient and the loop stays seamless.
void filterLoop(std::span<float> loop, Biquad filter);

/// White noise in [-1, 1).
std::vector<float> whiteNoise(std::size_t count, Rng& rng);

/// Slow random variation of unit RMS (noise low-passed twice at `cutoffHz`)
/// that wraps seamlessly over a loop of `length` samples.
std::vector<float> loopedWobble(std::size_t length, double cutoffHz, Rng& rng);

/// Evens out the level of a noise: divides it by its own power envelope,
/// smoothed over `smoothSeconds` forwards and backwards (so it does not lag).
/// Filtered noise peaks at about four times its RMS; evened out, its peaks
/// stay much nearer it. The division spreads some of the noise upwards.
/// `loop` treats the buffer as a circle, so a seamless loop stays seamless.
/// The result has unit RMS.
void evenLevel(std::span<float> samples, double smoothSeconds, bool loop);

/// Limits how far the signal moves from one sample to the next, with a soft
/// knee: the output follows the input exactly while its steps stay under
/// half of `largest`, and above that steps bend towards `largest`, never
/// past it. What a step limit takes off is the sharpest edges of a
/// noise; its level stays. `loop` settles on the loop's own tail first, so a
/// seamless loop stays seamless.
void limitSteps(std::span<float> samples, float largest, bool loop);

/// Saturation that keeps small signals linear-ish: tanh(drive·x)/tanh(drive).
float softClip(float x, float drive);

/// Scales the buffer so its largest magnitude is `peak` (0..1 of full scale)
/// and quantises it to 16 bits. A silent buffer stays silent.
Clip toClip(std::string name, std::span<const float> samples, int channels, float peak);

/// Root mean square of a buffer (same units as the samples).
double rms(std::span<const float> samples);

}  // namespace content::audio
