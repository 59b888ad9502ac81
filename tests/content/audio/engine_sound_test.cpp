#include "content/audio/engine_sound.hpp"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "content/audio/spectrum.hpp"
#include "tests/content/audio/loop_seam.hpp"

namespace content::audio {
namespace {

struct EngineCase {
    EngineKind kind;
    double firingHz;  // documented dominant frequency at pitch 1
};

class EngineLoop : public ::testing::TestWithParam<EngineCase> {
protected:
    // Each loop is generated once per test process.
    static const Clip& loop(EngineKind kind) {
        static std::map<EngineKind, Clip> loops;
        auto it = loops.find(kind);
        if (it == loops.end()) it = loops.emplace(kind, generateEngineLoop(kind)).first;
        return it->second;
    }
};

TEST_P(EngineLoop, DominantFrequencyAtPitchOneIsTheFiringFrequency) {
    const EngineCase c = GetParam();
    const Clip& clip = loop(c.kind);
    EXPECT_NEAR(firingFrequencyHz(c.kind), c.firingHz, 0.01);
    const double dominant = dominantFrequency(monoSamples(clip), clip.sampleRate, 20.0, 10000.0);
    EXPECT_NEAR(dominant, c.firingHz, c.firingHz * 0.005);
    EXPECT_GE(dominant, 200.0);
    EXPECT_LE(dominant, 350.0);
}

TEST_P(EngineLoop, LoopsWithoutAClick) {
    const Clip& clip = loop(GetParam().kind);
    EXPECT_EQ(clip.frames() % static_cast<std::size_t>(engineCycleSamples(GetParam().kind)), 0u)
        << "the loop must hold whole firing cycles";
    EXPECT_GT(clip.lengthSeconds(), 2.5);
    // No larger than the steps around it, as for every loop: the loops are
    // smooth (nothing above kEngineTopHz), so the seam has little room.
    EXPECT_LT(testing::seamStepRatio(clip), 1.0);
}

TEST(LoopSeamCheck, SeesAToneCutMidCycle) {
    // The seam check must notice the fault it exists for: a 233 Hz tone with
    // harmonics that stops a third of a period short of a whole cycle.
    Clip tone;
    const double period = 44100.0 / 233.0;
    const auto length = static_cast<std::size_t>(period * 700.0 - period / 3.0);
    for (std::size_t n = 0; n < length; ++n) {
        const double phase = 2.0 * 3.14159265358979 * static_cast<double>(n) / period;
        tone.samples.push_back(static_cast<std::int16_t>(12000.0 * (std::sin(phase) + 0.5 * std::sin(2.0 * phase))));
    }
    EXPECT_GT(testing::seamStepRatio(tone), 1.0);
}

TEST_P(EngineLoop, IdleKeepsAudibleHarmonics) {
    // At idle (pitch 0.09) the firing frequency falls to about 20 Hz, which
    // is barely audible; what the player hears there are the partials that
    // end up above 60 Hz, i.e. those above 60 / 0.09 Hz at pitch 1.
    const Clip& clip = loop(GetParam().kind);
    const Spectrum spectrum = magnitudeSpectrum(monoSamples(clip), clip.sampleRate);
    const double audibleAtIdle = spectrum.bandPower(60.0 / 0.09, 20000.0);
    EXPECT_GT(audibleAtIdle / spectrum.bandPower(0.0, 22050.0), 0.2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EngineLoop,
                         ::testing::Values(EngineCase{EngineKind::I4, 700.0 / 3.0}, EngineCase{EngineKind::I6, 270.0},
                                           EngineCase{EngineKind::V8, 210.0}, EngineCase{EngineKind::Rotary, 300.0}),
                         [](const auto& info) { return std::string(engineKindName(info.param.kind)); });

TEST(EngineKindName, RoundTripsAndRejectsUnknown) {
    for (EngineKind kind : kEngineKinds) EXPECT_EQ(engineKindFromName(engineKindName(kind)), kind);
    EXPECT_FALSE(engineKindFromName("W16").has_value());
}

}  // namespace
}  // namespace content::audio
