/*
 * Checks the engine's loudness and the turbo's whistle and boost, which stepTurboSounds eases
 * towards targets held in a TurboSounds that the caller keeps between steps.
 */
#include <gtest/gtest.h>

#include "game/vehicle/engine_sounds.hpp"

namespace game {
namespace {

TEST(EngineSounds, EngineVolume_FollowsPitchAndThrottleWithinLimits) {
    EXPECT_FLOAT_EQ(engineVolume(0.1f, 0.0f), 0.1f);
    EXPECT_FLOAT_EQ(engineVolume(0.5f, 1.0f), 0.4f);
    EXPECT_FLOAT_EQ(engineVolume(1.5f, 1.0f), 1.0f);
}

TEST(EngineSounds, Boost_BuildsUnderLoadAndCollapsesOnLift) {
    TurboSounds s;
    // Enough steps for all four values to settle, so the checks below read the targets and not the
    // way there.
    for (int i = 0; i < 200; ++i) stepTurboSounds(s, 0.8f, 1.0f, 0.0f);
    EXPECT_NEAR(s.whistleVolume, 0.25f, 1e-4f);
    EXPECT_NEAR(s.whistlePitch, 0.8f, 1e-4f);
    EXPECT_NEAR(s.boostPitch, 0.98f, 1e-4f);
    EXPECT_NEAR(s.boostVolume, 0.7f, 1e-3f);

    // Both drops start from copies of the same settled state. Either a clutch of 0.1 or a pitch of
    // 0.45 cuts the boost by a fifth in one step, about 0.7 to 0.56.
    TurboSounds clutchOut = s;
    stepTurboSounds(clutchOut, 0.8f, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(clutchOut.boostVolume, s.boostVolume * 0.8f);
    TurboSounds lowRevs = s;
    stepTurboSounds(lowRevs, 0.45f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(lowRevs.boostVolume, s.boostVolume * 0.8f);
}

}  // namespace
}  // namespace game
