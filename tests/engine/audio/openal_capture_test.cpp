// Tests of the OpenAL back-end against what it actually mixes: OpenAL Soft's
// wave driver records the output to a file (in real time), which is read
// back and analysed. This executable routes OpenAL to that file for its whole
// process, so it holds only tests that want exactly that.

#include <chrono>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "content/audio/dsp.hpp"
#include "content/audio/engine_sound.hpp"
#include "content/audio/spectrum.hpp"
#include "content/audio/wav_file.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/wave_capture.hpp"

namespace engine::audio {
namespace {

namespace gen = content::audio;
using Clock = std::chrono::steady_clock;

class OpenAlCapture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::filesystem::temp_directory_path() / ("countersteer_capture_" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_dir);
        routeOutputToWaveFile(s_dir / "alsoft.conf", s_dir / "mix.wav");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_dir); }

    void SetUp() override {
        m_device = Device::create(Backend::OpenAL);
        ASSERT_EQ(m_device->backend(), Backend::OpenAL) << "OpenAL Soft's wave driver did not open";
        m_start = Clock::now();
    }

    std::shared_ptr<const Buffer> upload(const gen::Clip& clip) {
        return m_device->createBuffer(clip.name, clip.samples, clip.channels, clip.sampleRate);
    }

    /// Seconds since the device opened, which is where the recording starts.
    double now() const { return std::chrono::duration<double>(Clock::now() - m_start).count(); }

    /// Lets the mix run for `seconds` of wall time, updating like a frame loop.
    void runFor(double seconds) {
        const double end = now() + seconds;
        while (now() < end) {
            m_device->update(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    /// Closes the device (which completes the file) and reads the recording.
    /// Voices and buffers keep the device open, so drop them first.
    gen::Clip finishRecording() {
        m_device.reset();
        return gen::readWav(s_dir / "mix.wav");
    }

    static inline std::filesystem::path s_dir;
    std::unique_ptr<Device> m_device;
    Clock::time_point m_start;
};

TEST_F(OpenAlCapture, EngineLoopFrequencyFollowsThePitchInTheMix) {
    const gen::Clip loop = gen::generateEngineLoop(gen::EngineKind::I4);
    auto voice = m_device->createVoice();
    voice->setBuffer(upload(loop));
    voice->setLooping(true);
    voice->play();

    struct Segment {
        float pitch;
        double from, to;  // seconds into the recording
    };
    std::vector<Segment> segments;
    for (float pitch : {0.3f, 0.6f, 1.0f}) {
        voice->setPitch(pitch);
        const double start = now();
        runFor(0.8);
        segments.push_back({pitch, start, now()});
    }
    voice.reset();
    const gen::Clip mix = finishRecording();
    ASSERT_GE(mix.lengthSeconds(), segments.back().to - 0.1);

    // Analyse the middle of each segment, clear of the pitch changes and of
    // the driver's buffering (tens of milliseconds, more on a loaded machine:
    // a late mixer catches up with the pitch of the moment).
    std::vector<double> dominant;
    for (const Segment& s : segments) {
        const std::vector<float> part = gen::monoSamples(mix, s.from + 0.25, s.to - 0.1);
        dominant.push_back(gen::dominantFrequency(part, mix.sampleRate, 20.0, 5000.0));
        const double expected = s.pitch * gen::firingFrequencyHz(gen::EngineKind::I4);
        EXPECT_NEAR(dominant.back() / expected, 1.0, 0.1) << "pitch " << s.pitch << ": " << dominant.back() << " Hz";
        std::printf("pitch %.1f: dominant %.1f Hz (expected %.1f Hz)\n", s.pitch, dominant.back(), expected);
    }
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
        EXPECT_NEAR((dominant[i] / dominant.back()) / (segments[i].pitch / segments.back().pitch), 1.0, 0.1);
}

TEST_F(OpenAlCapture, LowPassCutoffMufflesTheHighsInTheMix) {
    gen::Rng rng(7);
    const std::vector<float> noise = gen::whiteNoise(gen::kSampleRate, rng);
    auto voice = m_device->createVoice();
    voice->setBuffer(upload(gen::toClip("noise", noise, 1, 0.5f)));
    voice->setLooping(true);
    voice->play();
    const double openFrom = now();
    runFor(0.5);
    voice->setLowPassCutoff(800.0f);
    const double mutedFrom = now();
    runFor(0.5);
    const double end = now();
    voice.reset();
    const gen::Clip mix = finishRecording();

    // Change of power in a band between the open and the muffled half (equal-length windows).
    const auto changeDb = [&](double lowHz, double highHz) {
        const auto power = [&](double from, double to) {
            return gen::magnitudeSpectrum(gen::monoSamples(mix, from, to), mix.sampleRate).bandPower(lowHz, highHz);
        };
        return 10.0 * std::log10(power(mutedFrom + 0.1, end - 0.05) / power(openFrom + 0.1, mutedFrom - 0.05));
    };
    // Around the shelf's 5 kHz reference the mapping asks for GAINHF 0.16 (-16 dB);
    // the lows pass unchanged.
    EXPECT_NEAR(changeDb(4000.0, 6500.0), -16.0, 4.0);
    EXPECT_NEAR(changeDb(100.0, 800.0), 0.0, 1.5);
}

TEST_F(OpenAlCapture, VoicesReportTheirStateWhileTheMixRuns) {
    // 0.1 s of tone: looped it keeps playing, once it stops; at pitch 0.5 the
    // one-shot takes 0.2 s.
    std::vector<float> tone(gen::kSampleRate / 10);
    for (std::size_t n = 0; n < tone.size(); ++n) tone[n] = static_cast<float>(std::sin(gen::kTwoPi * 440.0 * n / gen::kSampleRate));
    const auto buffer = upload(gen::toClip("tone", tone, 1, 0.5f));
    auto looped = m_device->createVoice();
    auto once = m_device->createVoice();
    for (auto* v : {looped.get(), once.get()}) v->setBuffer(buffer);
    looped->setLooping(true);
    once->setPitch(0.5f);
    looped->play();
    once->play();
    runFor(0.1);
    EXPECT_TRUE(once->playing());
    EXPECT_GT(once->time(), 0.0);
    runFor(0.35);
    EXPECT_TRUE(looped->playing());
    EXPECT_FALSE(once->playing());
    looped->stop();
    EXPECT_FALSE(looped->playing());
}

TEST_F(OpenAlCapture, DisabledListenerIsSilent) {
    std::vector<float> tone(gen::kSampleRate);
    for (std::size_t n = 0; n < tone.size(); ++n) tone[n] = static_cast<float>(std::sin(gen::kTwoPi * 441.0 * n / gen::kSampleRate));
    auto voice = m_device->createVoice();
    voice->setBuffer(upload(gen::toClip("tone", tone, 1, 0.5f)));
    voice->setLooping(true);
    voice->play();
    const double audibleFrom = now();
    runFor(0.4);
    m_device->setListenerEnabled(false);
    const double silentFrom = now();
    runFor(0.4);
    const double end = now();
    voice.reset();
    const gen::Clip mix = finishRecording();
    EXPECT_GT(gen::rms(gen::monoSamples(mix, audibleFrom + 0.1, silentFrom - 0.05)), 0.05);
    EXPECT_LT(gen::rms(gen::monoSamples(mix, silentFrom + 0.1, end - 0.05)), 0.001);
}

// A loud tone started, stopped, restarted and destroyed mid-wave, looped and
// as a one-shot restarted while it sounds: none of it may step the mix by
// more than the tone itself does (a 441 Hz sine at 0.5 moves at most 0.035
// per sample; a cut mid-wave jumps up to 0.5).
TEST_F(OpenAlCapture, StartingStoppingAndDestroyingVoicesDoesNotClick) {
    // The loop starts at its crest, as a loop may; the one-shot starts at
    // zero, as every generated one-shot does.
    std::vector<float> crest(gen::kSampleRate);
    std::vector<float> tone(gen::kSampleRate);
    for (std::size_t n = 0; n < tone.size(); ++n) {
        const double phase = gen::kTwoPi * 441.0 * static_cast<double>(n) / gen::kSampleRate;
        crest[n] = static_cast<float>(std::cos(phase));
        tone[n] = static_cast<float>(std::sin(phase));
    }
    auto looped = upload(gen::toClip("crest", crest, 1, 0.5f));
    auto buffer = upload(gen::toClip("tone", tone, 1, 0.5f));
    auto loop = m_device->createVoice();
    loop->setBuffer(looped);
    loop->setLooping(true);
    std::vector<std::pair<double, double>> sounding;  // windows well inside a playing stretch
    const auto sound = [&](double seconds) {
        const double from = now();
        runFor(seconds);
        sounding.emplace_back(from + 0.15, now() - 0.02);
    };
    loop->play();
    sound(0.4);
    loop->stop();
    runFor(0.2);
    loop->play();
    sound(0.3);
    loop->play();  // restart while sounding
    sound(0.3);
    loop.reset();  // destroyed while sounding
    runFor(0.2);
    auto once = m_device->createVoice();
    once->setBuffer(buffer);
    once->play();
    runFor(0.3);
    once->play();  // restart mid-wave
    runFor(0.3);
    once.reset();
    buffer.reset();
    looped.reset();
    runFor(0.3);
    const double end = now();
    const gen::Clip mix = finishRecording();

    const std::vector<float> all = gen::monoSamples(mix);
    const gen::SampleStep step = gen::largestStep(all);
    EXPECT_LT(step.size, 0.05) << "at " << static_cast<double>(step.at) / mix.sampleRate << " s";
    for (const auto& [from, to] : sounding) EXPECT_GT(gen::rms(gen::monoSamples(mix, from, to)), 0.1) << from;
    EXPECT_LT(gen::rms(gen::monoSamples(mix, end - 0.1, end)), 0.001) << "a destroyed voice kept sounding";
}

}  // namespace
}  // namespace engine::audio
