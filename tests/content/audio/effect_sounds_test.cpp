// The hits and the tyres sound like what they are: a metal crash goes on,
// a hit on a wall is dull, a squeal howls where a squeal does.

#include "content/audio/effect_sounds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "content/audio/dsp.hpp"
#include "content/audio/spectrum.hpp"
#include "content/audio/tyre_sounds.hpp"

namespace content::audio {
namespace {

/// Seconds during which the clip's 20 ms level stays within `belowPeakDb` of its loudest 20 ms.
double secondsWithin(const Clip& clip, double belowPeakDb) {
    constexpr double kWindow = 0.02;
    std::vector<double> levels;
    for (double at = 0.0; at + kWindow <= clip.lengthSeconds(); at += kWindow)
        levels.push_back(rms(monoSamples(clip, at, at + kWindow)));
    const double loudest = *std::max_element(levels.begin(), levels.end());
    double seconds = 0.0;
    for (double level : levels) seconds += 20.0 * std::log10(level / loudest) > -belowPeakDb ? kWindow : 0.0;
    return seconds;
}

double shareOfPower(const Clip& clip, double lowHz, double highHz) {
    const Spectrum s = magnitudeSpectrum(monoSamples(clip), clip.sampleRate);
    return s.bandPower(lowHz, highHz) / s.bandPower(0.0, clip.sampleRate / 2.0);
}

TEST(HitSounds, AMetalCrashGoesOnAndAWallHitIsDull) {
    for (int v = 0; v < 3; ++v) {
        const Clip crash = generateCrash(v);
        const Clip impact = generateImpact(v);
        std::printf("%s: %.2f s within 20 dB of its peak, %.3f of its power above 1 kHz; %s: %.3f\n", crash.name.c_str(),
                    secondsWithin(crash, 20.0), shareOfPower(crash, 1000.0, 10000.0), impact.name.c_str(),
                    shareOfPower(impact, 1000.0, 10000.0));
        EXPECT_GT(secondsWithin(crash, 20.0), 0.8) << crash.name << " is over in a blink";
        EXPECT_GT(shareOfPower(impact, 0.0, 1000.0), 0.9) << impact.name << " is not dull";
        EXPECT_GT(shareOfPower(crash, 1000.0, 10000.0), 3.0 * shareOfPower(impact, 1000.0, 10000.0))
            << crash.name << " has no more crunch and ring than a dull thud";
        EXPECT_LT(impact.lengthSeconds(), crash.lengthSeconds() / 2.0) << impact.name << " rings on";
    }
}

TEST(TyreSounds, TheSquealHowlsBetweenOneAndFourKilohertzAndTheScrubBelowIt) {
    const Clip squeal = generateTyreSqueal();
    EXPECT_GT(shareOfPower(squeal, 1000.0, 4000.0), 0.9);
    EXPECT_NEAR(dominantFrequency(monoSamples(squeal), squeal.sampleRate, 200.0, 8000.0), kTyreSquealHz,
                0.1 * kTyreSquealHz);
    const Clip scrub = generateTyreScrub();
    EXPECT_GT(shareOfPower(scrub, 200.0, 1500.0), 0.6);
}

// A turbo's hiss and whistle sit near the camera at the engine's level for as
// long as the boost lasts, so how far they move from sample to sample for
// their loudness decides whether the mix steps like a click. Raw band noise
// and the old whistle moved by about their own RMS per sample.
TEST(TurboSounds, AreAsLoudAsTheyWereButMoveLessFromSampleToSample) {
    struct Case {
        Clip clip;
        double level;  ///< RMS over the first 0.3 s, as the clip was tuned to sound
    };
    const Case cases[] = {{generateFullBoost(), 0.152}, {generateBlowOff(false), 0.149}, {generateBlowOff(true), 0.205},
                          {generateTurboWhistle(), 0.204}};
    for (const Case& c : cases) {
        const std::vector<float> samples = monoSamples(c.clip);
        const double level = rms(std::span<const float>(samples).first(static_cast<std::size_t>(0.3 * c.clip.sampleRate)));
        const double step = largestStep(samples).size;
        std::printf("%s: RMS %.3f, largest step %.3f (%.2f of its RMS)\n", c.clip.name.c_str(), level, step, step / level);
        EXPECT_NEAR(20.0 * std::log10(level / c.level), 0.0, 0.5) << c.clip.name << " is not as loud as it was";
        EXPECT_LT(step / level, 0.7) << c.clip.name;
    }
}

}  // namespace
}  // namespace content::audio
