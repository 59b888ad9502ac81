/*
 * Checks the mapping from a low-pass cutoff in Hz to a high-frequency gain, by sample values and
 * by its direction.
 */
#include "engine/audio/low_pass.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine::audio {
namespace {

struct MappingCase {
    float cutoffHz;
    float gainHf;
};

class LowPassMapping : public ::testing::TestWithParam<MappingCase> {};

// The expected gains follow 1 / sqrt(1 + (5000 / cutoff)^2): 800 Hz gives 1 / sqrt(1 + 6.25^2) =
// 0.158. From 20000 Hz up the gain is 1 instead, a step up from 0.970 at 19999 Hz.
TEST_P(LowPassMapping, MatchesAFirstOrderLowPassAtTheShelfFrequency) {
    EXPECT_NEAR(lowPassGainHf(GetParam().cutoffHz), GetParam().gainHf, 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Cutoffs, LowPassMapping,
                         ::testing::Values(MappingCase{800.0f, 0.158f}, MappingCase{2000.0f, 0.371f},
                                           MappingCase{5000.0f, 0.707f}, MappingCase{10000.0f, 0.894f},
                                           MappingCase{19999.0f, 0.970f}, MappingCase{20000.0f, 1.0f},
                                           MappingCase{22000.0f, 1.0f}, MappingCase{1.0f, 0.002f},  // clamped to 10 Hz
                                           MappingCase{std::numeric_limits<float>::infinity(), 1.0f}));

TEST(LowPassMapping, FallsMonotonicallyAsTheCutoffFalls) {
    float previous = lowPassGainHf(22000.0f);
    for (float cutoff = 21000.0f; cutoff >= 10.0f; cutoff *= 0.9f) {
        const float gain = lowPassGainHf(cutoff);
        // Equal neighbours are allowed because the gain is flat from 20 kHz up.
        EXPECT_LE(gain, previous) << cutoff;
        previous = gain;
    }
}

}  // namespace
}  // namespace engine::audio
