#pragma once
// Frequency analysis for tests and tools: a magnitude spectrum and the
// dominant frequency of a stretch of sound. Used to check that generated
// engine loops sit where they should and that a recorded mix follows the
// engine pitch.

#include <span>
#include <vector>

#include "content/audio/clip.hpp"

namespace content::audio {

/// The clip mixed down to mono, as floats in [-1, 1].
std::vector<float> monoSamples(const Clip& clip);

/// Mono samples of the part of the clip between two times (seconds, clamped to the clip).
std::vector<float> monoSamples(const Clip& clip, double fromSeconds, double toSeconds);

struct Spectrum {
    double binHz = 0.0;              ///< frequency step between bins (Hz)
    std::vector<double> magnitude;   ///< bin k is k·binHz; linear, Hann-windowed

    /// Sum of squared magnitudes of the bins in [lowHz, highHz].
    double bandPower(double lowHz, double highHz) const;
};

/// Hann-windowed spectrum, zero-padded to a power of two of at least twice the
/// input length (finer bins for peak picking). Empty input gives an empty spectrum.
Spectrum magnitudeSpectrum(std::span<const float> samples, int sampleRate);

/// Largest change between neighbouring samples and where it happens (index
/// into `samples`): a click is a step the signal around it does not make.
struct SampleStep {
    double size = 0.0;
    std::size_t at = 0;
};
SampleStep largestStep(std::span<const float> samples);

/// Frequency (Hz) of the strongest peak between minHz and maxHz, refined
/// between bins by Gaussian interpolation. Returns 0 for silence or an empty band.
double dominantFrequency(std::span<const float> samples, int sampleRate, double minHz, double maxHz);

}  // namespace content::audio
