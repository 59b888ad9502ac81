/*
 * Measures sound by frequency and by sample-to-sample change. Clips are first averaged to mono
 * floats; magnitudeSpectrum then windows, zero-pads and transforms them. dominantFrequency
 * searches that spectrum for its strongest bin and refines the position between bins, while
 * largestStep works on the samples directly.
 */
#include "content/audio/spectrum.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>

#include "content/audio/dsp.hpp"

namespace content::audio {
namespace {

/// In-place iterative radix-2 FFT; data.size() must be a power of two.
void fft(std::vector<std::complex<double>>& data) {
    const std::size_t n = data.size();
    // Puts the data into bit-reversed order, with j counting as i does but carrying from the top
    // bit down. For n = 8, i = 1, 2, 3, 4 gives j = 4, 2, 6, 1. Swapping only when i < j keeps a
    // pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    // Joins pairs of half-length transforms into ones of twice the length, until a single
    // transform spans all the data.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -kTwoPi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = data[start + k];
                const std::complex<double> odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

}  // namespace

std::vector<float> monoSamples(const Clip& clip) { return monoSamples(clip, 0.0, clip.lengthSeconds()); }

std::vector<float> monoSamples(const Clip& clip, double fromSeconds, double toSeconds) {
    const std::size_t frames = clip.frames();
    const auto frameAt = [&](double seconds) {
        const double f = std::clamp(seconds * clip.sampleRate, 0.0, static_cast<double>(frames));
        return static_cast<std::size_t>(f);
    };
    const std::size_t first = frameAt(fromSeconds);
    // Times given in reverse order yield an empty result rather than a negative length.
    const std::size_t last = std::max(first, frameAt(toSeconds));
    const auto channels = static_cast<std::size_t>(clip.channels);
    std::vector<float> out(last - first);
    for (std::size_t f = first; f < last; ++f) {
        double sum = 0.0;
        for (std::size_t c = 0; c < channels; ++c) sum += clip.samples[f * channels + c];
        // Averages the channels: a stereo frame of 16384 and 0 gives 16384 / 65536 = 0.25.
        out[f - first] = static_cast<float>(sum / (32768.0 * static_cast<double>(channels)));
    }
    return out;
}

double Spectrum::bandPower(double lowHz, double highHz) const {
    if (binHz <= 0.0) return 0.0;
    // Takes the bins whose centres lie in the band, with last exclusive. With 2 Hz bins, 3 to 9 Hz
    // covers bins 2 to 4, that is 4, 6 and 8 Hz.
    const auto first = static_cast<std::size_t>(std::max(0.0, std::ceil(lowHz / binHz)));
    const auto last = std::min(magnitude.size(), static_cast<std::size_t>(std::max(0.0, std::floor(highHz / binHz)) + 1));
    double sum = 0.0;
    for (std::size_t k = first; k < last; ++k) sum += magnitude[k] * magnitude[k];
    return sum;
}

Spectrum magnitudeSpectrum(std::span<const float> samples, int sampleRate) {
    Spectrum out;
    if (samples.empty() || sampleRate <= 0) return out;
    // 1000 samples give a size of 2048, and the rest of the buffer stays zero.
    const std::size_t size = std::bit_ceil(samples.size() * 2);
    std::vector<std::complex<double>> data(size);
    const double n = static_cast<double>(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double window = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / n);
        data[i] = samples[i] * window;
    }
    fft(data);
    out.binHz = static_cast<double>(sampleRate) / static_cast<double>(size);
    // For real input the upper half mirrors the lower, so bins 0 to size / 2 hold everything.
    out.magnitude.resize(size / 2 + 1);
    for (std::size_t k = 0; k < out.magnitude.size(); ++k) out.magnitude[k] = std::abs(data[k]);
    return out;
}

double dominantFrequency(std::span<const float> samples, int sampleRate, double minHz, double maxHz) {
    const Spectrum spectrum = magnitudeSpectrum(samples, sampleRate);
    // Also catches the empty spectrum, whose binHz of 0 must not reach the divisions below.
    if (spectrum.magnitude.size() < 3) return 0.0;
    // Leaves out the first and last bins, so that the chosen one has a neighbour on both sides.
    const auto first = static_cast<std::size_t>(std::max(1.0, std::ceil(minHz / spectrum.binHz)));
    const auto last = std::min(spectrum.magnitude.size() - 1,
                               static_cast<std::size_t>(std::max(0.0, std::floor(maxHz / spectrum.binHz)) + 1));
    if (first >= last) return 0.0;
    std::size_t best = first;
    for (std::size_t k = first; k < last; ++k)
        if (spectrum.magnitude[k] > spectrum.magnitude[best]) best = k;
    // Silence ends here, before the logarithm of zero.
    if (spectrum.magnitude[best] <= 0.0) return 0.0;
    // A Hann-windowed peak is close to a Gaussian, so a parabola through the
    // log magnitudes of the three bins around it finds the true centre.
    const double left = std::log(std::max(spectrum.magnitude[best - 1], 1e-300));
    const double centre = std::log(spectrum.magnitude[best]);
    const double right = std::log(std::max(spectrum.magnitude[best + 1], 1e-300));
    const double denominator = left - 2.0 * centre + right;
    // The vertex lies towards the stronger neighbour: logs of 0, 2 and 1 give 0.5 * (0 - 1) / -3,
    // about 0.17 of a bin upwards. Where the three points do not curve down, the bin's own centre
    // is used.
    const double shift = denominator < 0.0 ? std::clamp(0.5 * (left - right) / denominator, -0.5, 0.5) : 0.0;
    return (static_cast<double>(best) + shift) * spectrum.binHz;
}

SampleStep largestStep(std::span<const float> samples) {
    SampleStep largest;
    for (std::size_t n = 1; n < samples.size(); ++n) {
        const double step = std::abs(static_cast<double>(samples[n]) - samples[n - 1]);
        // Among equal steps the first is kept, and the index is that of the later sample of the
        // pair. Constant or too short input leaves size and index at 0.
        if (step > largest.size) largest = {step, n};
    }
    return largest;
}

}  // namespace content::audio
