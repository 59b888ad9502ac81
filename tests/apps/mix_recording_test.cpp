// The game's mix as a player hears it, recorded and measured: a drive in
// City1 at the default volumes, with the music playing, full throttle down
// the lot, a handbrake slide, then lifts off the throttle at full revs (for a
// turbo car, at full boost: the blow-off's moment). The same drive for a car
// without and one with a turbo.
//
// The script marks where the measured part begins with a short silence (the
// listener switched off), so the analysis finds its windows in the
// recording whatever the loading before took. Within the measured part game
// time keeps to real time (scripted frames are paced), and each window keeps
// clear of the changes around it by a few tenths of a second.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/clip_cache.hpp"
#include "content/audio/dsp.hpp"
#include "content/audio/spectrum.hpp"
#include "tests/apps/recorded_run.hpp"

namespace {

namespace audio = content::audio;

constexpr double kMarkerSeconds = 0.4;  ///< the silence that marks the start of the measured part

// From the end of the marker (s): the engine muted while the car drives off
// (the music alone), the engine back at full throttle, then the slide.
constexpr double kEngineBackAt = 2.5;
constexpr double kSlideFrom = 4.5;
constexpr double kSlideTo = 7.0;

struct Drive {
    const char* name;
    int carIndex;          ///< the stored "Car"
    std::string carName;   ///< its object in the level
    bool turbo;
    double squealOverStraightDb;  ///< at least, in 1-4 kHz
    double largestStep;           ///< below, between neighbouring samples
};

// A turbo car at full boost whistles at its engine's level in 1-2.2 kHz, so
// its straight driving is 8 dB louder in the squeal's band (+5.6 dB in the
// slide). Its mix steps by 0.046-0.053 from run to run, where the slide's
// squeal and engine meet the turbo's loops, so it is held under 0.06: before
// the boost and blow-off hiss were smoothed it stepped by 0.14, and by
// 0.065-0.075 before their edges were bent and the whistle made purer.
const Drive kDrives[] = {{"Kestrel", 0, "Kestrel(Clone)", false, 10.0, 0.05},
                         {"TurboBrawler", 1, "Brawler(Clone)", true, 3.0, 0.06}};

void PrintTo(const Drive& drive, std::ostream* out) { *out << drive.name; }

/// Two lifts off the throttle at high revs; a turbo car waits for full boost
/// and then for the revs at which the full-boost blow-off plays.
std::string lifts(const Drive& drive) {
    // In first gear the revs fall below the full-boost blow-off's before the throttle is closed.
    const std::string liftPoint = drive.turbo ? "until 8 tag:Player:Car.gear >= 2\n"
                                                "until 6 tag:Player:Car.FullBoostSound.volume > 0.6\n"
                                                "until 3 tag:Player:Car.RevEngineSound.pitch > 0.9\n"
                                              : "wait 3\n";
    const std::string blowOff = drive.turbo ? "until 1 tag:Player:Car.FullBoostBOVSound.isPlaying == true\n" : "";
    const std::string lift = "key down W\n" + liftPoint + "key up W\n" + blowOff + "wait 1.2\n";
    // A fresh start on the level's long straight (the music plays on).
    return "scene City1\nwait 1\n" + lift + lift;
}

/// Switches the engine's sound on or off; a turbo's whistle and boost are the engine's too.
std::string engineHeard(const Drive& drive, bool heard) {
    std::vector<std::string> parts = {"Engine"};
    if (drive.turbo) parts.insert(parts.end(), {"Turbo", "FullBoost"});
    std::string lines;
    for (const std::string& part : parts) {
        lines += "set \"" + drive.carName + "/Sounds/" + part + ":GameObject.active\" " + (heard ? "true\n" : "false\n");
    }
    return lines;
}

std::string driveScript(const Drive& drive) {
    return std::string(R"scn(# Default volumes: a fresh install, as a player starts it.
pref set int Car )scn" + std::to_string(drive.carIndex) + R"scn(
scene menu
wait 3
call type:MenuNew:MenuNew.GoTrack "City1"
step 2
expect tag:Player:GameObject.name == ")scn" + drive.carName + R"scn("
wait 1
set tag:MainCamera:AudioListener.enabled false
wait 0.4
set tag:MainCamera:AudioListener.enabled true
)scn" + engineHeard(drive, false) + R"scn(key down W
wait 2.5
)scn" + engineHeard(drive, true) + R"scn(wait 2
expect tag:Player:Car.Speed > 30
expect tag:Player:Car.RevEngineSound.pitch > 0.6
key up W
axis Horizontal -1
key down Space
wait 0.4
key up Space
key down W
wait 0.6
get tag:Player:Car.drift_angle
axis Horizontal 0.3
wait 0.5
get tag:Player:Car.drift_angle
wait 0.5
get tag:Player:Car.drift_angle
wait 0.4
get tag:Player:Car.drift_angle
key up W
axis Horizontal 0
)scn") + lifts(drive);
}

/// Where the marker's silence ends (s into the recording): the one silent
/// stretch with sound on both sides. A loaded machine can stretch it (a slow
/// frame), never shorten it much.
std::optional<double> markerEnd(const audio::Clip& mix) {
    constexpr double kWindow = 0.01;
    const double length = mix.lengthSeconds();
    double silentFrom = -1.0;
    bool heardBefore = false;
    for (double at = 0.0; at + kWindow < length; at += kWindow) {
        const bool silent = audio::rms(audio::monoSamples(mix, at, at + kWindow)) < 1e-4;
        if (silent && silentFrom < 0.0) silentFrom = at;
        if (!silent) {
            const double silence = at - silentFrom;
            if (silentFrom >= 0.0 && heardBefore && silence > kMarkerSeconds - 0.1 && silence < kMarkerSeconds + 1.0) return at;
            silentFrom = -1.0;
            heardBefore = true;
        }
    }
    return std::nullopt;
}

double bandPowerDb(const audio::Clip& mix, double from, double to, double lowHz, double highHz) {
    const auto spectrum = audio::magnitudeSpectrum(audio::monoSamples(mix, from, to), mix.sampleRate);
    return 10.0 * std::log10(spectrum.bandPower(lowHz, highHz) + 1e-30);
}

/// Largest step between neighbouring samples in either channel.
audio::SampleStep largestStep(const audio::Clip& mix) {
    audio::SampleStep largest;
    std::vector<float> channel(mix.frames());
    for (int c = 0; c < mix.channels; ++c) {
        for (std::size_t n = 0; n < channel.size(); ++n)
            channel[n] = static_cast<float>(mix.samples[n * static_cast<std::size_t>(mix.channels) + static_cast<std::size_t>(c)]) / 32768.0f;
        const audio::SampleStep step = audio::largestStep(channel);
        if (step.size > largest.size) largest = step;
    }
    return largest;
}

class MixRecording : public ::testing::TestWithParam<Drive> {
protected:
    static void SetUpTestSuite() {
        // The music must be there when the drive starts: make it ahead (once per build).
        audio::generateAll(countersteer::testing::sharedSoundCache() / "sounds");
    }
    /// Each drive is recorded once, by the first of its tests.
    static const countersteer::testing::RecordedRun& run() {
        static std::map<std::string, countersteer::testing::RecordedRun> runs;
        const Drive& drive = GetParam();
        auto found = runs.find(drive.name);
        if (found == runs.end())
            found = runs.emplace(drive.name, countersteer::testing::recordScript("countersteer-mix", driveScript(drive))).first;
        return found->second;
    }
};

TEST_P(MixRecording, TheScenarioDrivesAndSlides) {
    ASSERT_EQ(run().exitCode, 0) << "an expectation of the drive failed";
    double angle = 0.0;
    int readings = 0;
    for (const auto& line : run().lines) {
        if (line["target"] != "tag:Player:Car.drift_angle") continue;
        angle += std::abs(line["value"].get<double>());
        ++readings;
    }
    ASSERT_EQ(readings, 4);
    EXPECT_GT(angle / readings, 30.0) << "mean drift angle (degrees) in the slide";
}

TEST_P(MixRecording, EngineLeadsTheMusicAtFullThrottle) {
    const auto t0 = markerEnd(run().mix);
    ASSERT_TRUE(t0) << "no marker in the recording";
    // 100 Hz–2 kHz, where both live. The music alone, then music and engine.
    const double music = bandPowerDb(run().mix, *t0 + 0.8, *t0 + kEngineBackAt - 0.1, 100.0, 2000.0);
    const double both = bandPowerDb(run().mix, *t0 + kEngineBackAt + 0.4, *t0 + kSlideFrom - 0.1, 100.0, 2000.0);
    const double engine = 10.0 * std::log10(std::pow(10.0, both / 10.0) - std::pow(10.0, music / 10.0) + 1e-30);
    std::printf("100 Hz-2 kHz: music %.1f dB, engine %.1f dB: engine leads by %.1f dB\n", music, engine, engine - music);
    // The mix aims at 10-13 dB; the track's arrangement at that moment moves
    // it by a few dB. The mix before this lead was designed measured +3.4 here.
    EXPECT_GT(engine - music, 6.0);
    // Against music that is really there: it plays at about -40 dBFS RMS.
    const double musicRms = audio::rms(audio::monoSamples(run().mix, *t0 + 0.8, *t0 + kEngineBackAt - 0.1));
    EXPECT_GT(20.0 * std::log10(musicRms), -50.0) << "no music in the recording";
}

TEST_P(MixRecording, TyresSquealInTheSlide) {
    const auto t0 = markerEnd(run().mix);
    ASSERT_TRUE(t0) << "no marker in the recording";
    const double straight = bandPowerDb(run().mix, *t0 + kEngineBackAt + 0.4, *t0 + kSlideFrom - 0.1, 1000.0, 4000.0);
    const double slide = bandPowerDb(run().mix, *t0 + kSlideFrom + 0.7, *t0 + kSlideTo - 0.1, 1000.0, 4000.0);
    std::printf("1-4 kHz: straight %.1f dB, slide %.1f dB: +%.1f dB\n", straight, slide, slide - straight);
    EXPECT_GT(slide - straight, GetParam().squealOverStraightDb);
}

// Nothing in this drive hits anything, so no step is an impact's.
TEST_P(MixRecording, NoSoundStartsOrStopsWithAClick) {
    const audio::SampleStep step = largestStep(run().mix);
    std::printf("largest step %.3f at %.3f s of %.1f s (the measured part starts at %.3f s)\n", step.size,
                static_cast<double>(step.at) / run().mix.sampleRate, run().mix.lengthSeconds(), markerEnd(run().mix).value_or(-1.0));
    EXPECT_LT(step.size, GetParam().largestStep) << "at " << static_cast<double>(step.at) / run().mix.sampleRate << " s";
}

INSTANTIATE_TEST_SUITE_P(Drives, MixRecording, ::testing::ValuesIn(kDrives),
                         [](const ::testing::TestParamInfo<Drive>& info) { return std::string(info.param.name); });

// A hit, recorded: the car drives into the proving ground's barrier, once as
// the metal it is and once re-tagged as something else, with the listener
// beside it. The engine and the backfires are off, so the loudest moment is
// the hit; a metal crash must be loud and go on, a wall hit must be heard.
std::string hitScript(const char* tag) {
    return std::string(R"scn(scene Proving
set tag:Player:Transform.eulerAngles [0, 90, 0]
set tag:MainCamera:Transform.position [28, 2, -256]
set Barrier:GameObject.tag ")scn") + tag + R"scn("
set "Kestrel(Clone)/Sounds/Engine:GameObject.active" false
set "Kestrel(Clone)/Sounds/Backfire:GameObject.active" false
wait 0.5
key down W
wait 4
expect tag:Player:Car.Speed < 10
key up W
wait 2
)scn";
}

struct Hit {
    double levelDb;  ///< dBFS RMS of the loudest 100 ms
    double seconds;  ///< how long the 100 ms level stays within 20 dB of that
};

Hit measureHit(const audio::Clip& mix) {
    constexpr double kWindow = 0.1;
    std::vector<double> level;
    for (double at = 0.0; at + kWindow < mix.lengthSeconds(); at += kWindow)
        level.push_back(audio::rms(audio::monoSamples(mix, at, at + kWindow)));
    if (level.empty()) return {-200.0, 0.0};
    const auto loudest = static_cast<std::size_t>(std::max_element(level.begin(), level.end()) - level.begin());
    std::size_t end = loudest;
    while (end < level.size() && level[end] > level[loudest] * 0.1) ++end;
    return {20.0 * std::log10(level[loudest] + 1e-12), static_cast<double>(end - loudest) * kWindow};
}

TEST(HitRecording, AMetalCrashIsLoudAndGoesOnAndAWallHitThumps) {
    const auto metal = countersteer::testing::recordScript("countersteer-crash", hitScript("Metallic"));
    ASSERT_EQ(metal.exitCode, 0) << "the car did not reach the barrier";
    const auto wall = countersteer::testing::recordScript("countersteer-thump", hitScript("Untagged"));
    ASSERT_EQ(wall.exitCode, 0) << "the car did not reach the barrier";
    const Hit crash = measureHit(metal.mix);
    const Hit thump = measureHit(wall.mix);
    std::printf("metal crash: %.1f dBFS, %.1f s within 20 dB; wall: %.1f dBFS, %.1f s\n", crash.levelDb, crash.seconds,
                thump.levelDb, thump.seconds);
    // The mix before measured -27.2 dBFS for 0.9 s, and nothing for the wall.
    EXPECT_GT(crash.levelDb, -23.0);
    EXPECT_GE(crash.seconds, 1.1);
    EXPECT_GT(thump.levelDb, -34.0);
}

}  // namespace
