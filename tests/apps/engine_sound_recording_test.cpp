// A full-throttle run recorded through the real audio path: the game runs a
// script with OpenAL Soft's wave driver as its output, and the recording's
// dominant frequency must follow the engine pitch the car reports.

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/audio/spectrum.hpp"
#include "tests/apps/recorded_run.hpp"

namespace {

constexpr double kSampleEvery = 0.1;  // s of game time between pitch readings
constexpr int kSamples = 70;

TEST(EngineSoundRecording, DominantFrequencyFollowsTheEnginePitch) {
    std::ostringstream script;
    // Throttle on and off, so that the engine sweeps from idle to the
    // limiter and back more than once.
    script << "scene Proving\nwait 0.5\n";
    for (int i = 0; i < kSamples; ++i) {
        if (i % 25 == 0) script << "key down W\n";
        if (i % 25 == 12) script << "key up W\n";
        script << "get tag:Player:Car.RevEngineSound.pitch\nwait " << kSampleEvery << "\n";
    }
    const countersteer::testing::RecordedRun run = countersteer::testing::recordScript("countersteer-recording", script.str());
    ASSERT_EQ(run.exitCode, 0);
    std::vector<double> pitch;
    for (const nlohmann::json& line : run.lines) pitch.push_back(line["value"].get<double>());
    ASSERT_EQ(pitch.size(), static_cast<std::size_t>(kSamples));
    ASSERT_GT(*std::max_element(pitch.begin(), pitch.end()), 2.0 * *std::min_element(pitch.begin(), pitch.end()))
        << "the run must sweep the engine pitch";

    const content::audio::Clip& mix = run.mix;
    const double length = static_cast<double>(mix.samples.size()) / mix.channels / mix.sampleRate;
    // The dominant frequency of the mix on a grid of kSampleEvery, each from a
    // 0.2 s window centred on its time.
    std::vector<double> heard;
    for (double at = 0.1; at + 0.1 < length; at += kSampleEvery) {
        const auto window = content::audio::monoSamples(mix, at - 0.1, at + 0.1);
        heard.push_back(content::audio::dominantFrequency(window, mix.sampleRate, 20.0, 2000.0));
    }
    // The recording starts when the audio device opens, some frames before
    // the script's first reading: find that lead as the grid shift that fits
    // best. Below pitch 0.3 a harmonic can outweigh the firing frequency, so
    // only readings above it count.
    const std::size_t firstReading = static_cast<std::size_t>(0.5 / kSampleEvery);
    double bestError = 1e9;
    for (std::size_t lead = 0; lead < 40; ++lead) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < pitch.size(); ++i) {
            const std::size_t at = lead + firstReading + i;
            if (at >= heard.size()) break;
            if (pitch[i] >= 0.3) ratios.push_back(heard[at] / pitch[i]);
        }
        if (ratios.size() < 10) continue;
        std::vector<double> sorted = ratios;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const double fundamental = sorted[sorted.size() / 2];  // Hz at pitch 1
        int within = 0;
        for (double r : ratios) within += std::abs(r / fundamental - 1.0) < 0.1 ? 1 : 0;
        bestError = std::min(bestError, 1.0 - static_cast<double>(within) / static_cast<double>(ratios.size()));
    }
    EXPECT_LT(bestError, 0.25) << "at the best lead, share of readings off the pitch by more than 10 %";
}

}  // namespace
