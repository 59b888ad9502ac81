// The step limiter: transparent under its knee, bounded above it, and it
// follows its input rather than drifting from it.

#include "content/audio/dsp.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/spectrum.hpp"

namespace content::audio {
namespace {

std::vector<float> sine(double hz, double amplitude, std::size_t length) {
    std::vector<float> out(length);
    for (std::size_t n = 0; n < length; ++n) out[n] = static_cast<float>(amplitude * std::sin(kTwoPi * hz * static_cast<double>(n) / kSampleRate));
    return out;
}

TEST(LimitSteps, LeavesSmallStepsAsTheyAre) {
    // 200 Hz at 0.5 moves at most 0.0142 per sample: under the knee of 0.03.
    for (bool loop : {false, true}) {
        std::vector<float> samples = sine(200.0, 0.5, 4410);
        const std::vector<float> before = samples;
        limitSteps(samples, 0.06f, loop);
        for (std::size_t n = 0; n < samples.size(); ++n) ASSERT_EQ(samples[n], before[n]) << "sample " << n << " loop " << loop;
    }
}

TEST(LimitSteps, BoundsLargeStepsAndCatchesUpWithTheInput) {
    // A square wave of ±0.5 jumps by 1.0; limited to 0.1 it ramps over a
    // dozen samples and then holds the input's level again.
    std::vector<float> samples(4000);
    for (std::size_t n = 0; n < samples.size(); ++n) samples[n] = (n / 200) % 2 == 0 ? 0.5f : -0.5f;
    const std::vector<float> before = samples;
    limitSteps(samples, 0.1f, true);
    EXPECT_LE(largestStep(samples).size, 0.1 + 1e-6);
    for (std::size_t half = 1; half < 20; ++half) EXPECT_NEAR(samples[half * 200 - 1], before[half * 200 - 1], 1e-3) << "half wave " << half;
    // As a loop, the seam is no larger a step than any other.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), 0.1 + 1e-6);
}

TEST(LimitSteps, KeepsNoiseNearItsLevel) {
    Rng rng(7);
    std::vector<float> noise = whiteNoise(44100, rng);
    filterOnce(noise, Biquad::bandPass(1500.0, 0.7));
    const double level = rms(noise);
    const double step = largestStep(noise).size;
    limitSteps(noise, static_cast<float>(0.5 * step), false);
    EXPECT_LT(largestStep(noise).size, 0.5 * step);
    EXPECT_NEAR(rms(noise) / level, 1.0, 0.1) << "the level moved";
}

}  // namespace
}  // namespace content::audio
