/*
 * Feeds synthetic signals with known answers to the spectrum helpers. Tones built from chosen
 * harmonics check that the strongest peak inside a band is found, and silence or no input must
 * give zero. A small stereo clip with easily computed values checks the mixing to mono and the
 * cutting by time.
 */
#include "content/audio/spectrum.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/dsp.hpp"

namespace content::audio {
namespace {

// One tone and the band to search; expectedHz is the strongest harmonic inside that band, not
// necessarily the fundamental.
struct ToneCase {
    double fundamentalHz;
    std::vector<double> harmonicLevels;  // level of harmonic 1, 2, ...
    double minHz, maxHz;
    double expectedHz;
};

std::vector<float> tone(const ToneCase& c, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t n = 0; n < out.size(); ++n) {
        double sum = 0.0;
        for (std::size_t h = 0; h < c.harmonicLevels.size(); ++h)
            sum += c.harmonicLevels[h] * std::sin(kTwoPi * c.fundamentalHz * static_cast<double>(h + 1) * n / kSampleRate);
        // The factor keeps the samples below 1: the largest sum of levels used here is 2.2, giving
        // at most 0.66.
        out[n] = static_cast<float>(0.3 * sum);
    }
    return out;
}

class DominantFrequency : public ::testing::TestWithParam<ToneCase> {};

TEST_P(DominantFrequency, FindsTheStrongestPeakInTheBand) {
    // The tolerance is 0.3 %, so for the 21 Hz tone the answer may be off by only 0.063 Hz, far
    // less than one bin.
    const ToneCase c = GetParam();
    // 0.4 s, as in a recorded segment: the bins are 1.4 Hz apart after padding,
    // so the result relies on the interpolation between bins.
    EXPECT_NEAR(dominantFrequency(tone(c, 0.4), kSampleRate, c.minHz, c.maxHz), c.expectedHz, c.expectedHz * 0.003);
}

INSTANTIATE_TEST_SUITE_P(Tones, DominantFrequency,
                         ::testing::Values(ToneCase{233.3, {1.0}, 20, 20000, 233.3},
                                           ToneCase{21.0, {1.0, 0.7, 0.5}, 15, 20000, 21.0},
                                           ToneCase{70.7, {0.6, 1.0, 0.3}, 20, 20000, 141.4},     // strongest is the 2nd harmonic
                                           ToneCase{300.0, {1.0, 0.8}, 400, 1000, 600.0},         // band excludes the fundamental
                                           ToneCase{4187.5, {1.0}, 1000, 10000, 4187.5}));

TEST(DominantFrequency, SilenceAndEmptyInputGiveZero) {
    EXPECT_EQ(dominantFrequency(std::vector<float>(4096, 0.0f), kSampleRate, 20, 20000), 0.0);
    EXPECT_EQ(dominantFrequency(std::vector<float>{}, kSampleRate, 20, 20000), 0.0);
}

TEST(MonoSamples, AveragesChannelsAndCutsByTime) {
    Clip clip;
    clip.channels = 2;
    clip.sampleRate = 10;
    for (int f = 0; f < 20; ++f) {
        clip.samples.push_back(static_cast<std::int16_t>(f * 100));
        clip.samples.push_back(static_cast<std::int16_t>(f * 300));
    }
    // Frame f averages to f * 200. At 10 frames per second, 0.5 s to 1.0 s covers frames 5 to 9,
    // the end being exclusive, so the first value is 1000 / 32768.
    const std::vector<float> part = monoSamples(clip, 0.5, 1.0);
    ASSERT_EQ(part.size(), 5u);
    EXPECT_FLOAT_EQ(part[0], 5 * 200 / 32768.0f);
    EXPECT_EQ(monoSamples(clip, 1.5, 9.0).size(), 5u);  // clamped to the clip's end
}

}  // namespace
}  // namespace content::audio
