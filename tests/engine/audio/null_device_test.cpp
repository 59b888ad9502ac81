/*
 * Exercises the null device directly, where playback is only arithmetic: time moves when update()
 * is called, so results don't depend on the wall clock. The fixture creates a fresh device for a
 * test, buffer() supplies silence of a chosen length and run() advances in small steps. The tests
 * cover looping, pitch, restarting, clamping, rejected PCM and the lifetime of voices.
 */
#include "engine/audio/null_device.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::audio {
namespace {

using ::testing::HasSubstr;

class NullDevice : public ::testing::Test {
protected:
    /// A mono buffer of `seconds` at 1 kHz (the null back-end only needs its length).
    std::shared_ptr<const Buffer> buffer(double seconds) {
        m_pcm.assign(static_cast<std::size_t>(seconds * 1000.0), 0);
        return m_device->createBuffer("test", m_pcm, 1, 1000);
    }
    /// Advances the device in 20 ms frames.
    void run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.02) m_device->update(0.02);
    }

    std::unique_ptr<Device> m_device = createNullDevice();
    std::vector<std::int16_t> m_pcm;
};

TEST_F(NullDevice, LoopingVoiceKeepsPlayingAndWrapsItsTime) {
    auto voice = m_device->createVoice();
    voice->setBuffer(buffer(1.0));
    voice->setLooping(true);
    voice->setPitch(2.0f);
    voice->play();
    run(1.4);  // 2.8 s of buffer time
    EXPECT_TRUE(voice->playing());
    // 2.8 s of buffer time less two whole passes of 1 s leaves 0.8 s.
    EXPECT_NEAR(voice->time(), 0.8, 1e-6);
}

struct OneShotCase {
    float pitch;
    // Times on either side of 1 s / pitch. Pitch 10 is held at 3, so the end falls at 0.333 s,
    // between 0.32 and 0.36.
    double lastPlayingSeconds, firstStoppedSeconds;  // real time
};

class NullOneShot : public NullDevice, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(NullOneShot, StopsWhenItsLengthHasPlayedAtItsPitch) {
    const OneShotCase c = GetParam();
    auto voice = m_device->createVoice();
    voice->setBuffer(buffer(1.0));
    voice->setPitch(c.pitch);
    voice->play();
    run(c.lastPlayingSeconds);
    EXPECT_TRUE(voice->playing());
    run(c.firstStoppedSeconds - c.lastPlayingSeconds);
    EXPECT_FALSE(voice->playing());
    EXPECT_EQ(voice->time(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, NullOneShot,
                         ::testing::Values(OneShotCase{1.0f, 0.96, 1.04}, OneShotCase{0.5f, 1.96, 2.04},
                                           OneShotCase{2.0f, 0.48, 0.52},
                                           OneShotCase{10.0f, 0.32, 0.36}));  // clamped to 3

TEST_F(NullDevice, PlayRestartsAndSetBufferStops) {
    auto voice = m_device->createVoice();
    voice->play();
    EXPECT_FALSE(voice->playing()) << "nothing to play without a buffer";
    voice->setBuffer(buffer(1.0));
    voice->play();
    run(0.5);
    // Play() on a playing voice starts over from 0 rather than going on from 0.5 s.
    voice->play();
    EXPECT_EQ(voice->time(), 0.0);
    voice->setBuffer(buffer(2.0));
    EXPECT_FALSE(voice->playing());
}

TEST_F(NullDevice, SettersClampAndIgnoreNonFiniteValues) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    auto voice = m_device->createVoice();
    voice->setPitch(0.001f);
    EXPECT_EQ(voice->pitch(), kMinPitch);
    // NaN compares false with both limits, so std::clamp alone would let it through; the setter
    // must keep the previous value.
    voice->setPitch(kNaN);
    EXPECT_EQ(voice->pitch(), kMinPitch);
    voice->setVolume(1.5f);
    EXPECT_EQ(voice->volume(), 1.0f);
    voice->setLowPassCutoff(1.0f);
    EXPECT_EQ(voice->lowPassCutoff(), 10.0f);
    voice->setPosition({kNaN, 0.0f, 0.0f});
    EXPECT_EQ(voice->position(), glm::vec3(0.0f));
    voice->setDistanceRange(5.0f, 2.0f);
    EXPECT_EQ(voice->maxDistance(), 5.0f) << "the far limit is never nearer than the reference";

    m_device->setMasterVolume(-1.0f);
    EXPECT_EQ(m_device->masterVolume(), 0.0f);
    m_device->setListenerPose({{0, 0, 0}, {0, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(m_device->listenerPose().forward, glm::vec3(0, 0, 1)) << "a zero forward is ignored";
}

TEST_F(NullDevice, RejectsMalformedPcmNamingTheBuffer) {
    const std::vector<std::int16_t> three(3, 0);
    // Caught by hand because the message matters too: three samples can't be split into 2-channel
    // frames.
    try {
        m_device->createBuffer("Engine_V8", three, 2, 44100);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("Engine_V8"));
        EXPECT_THAT(e.what(), HasSubstr("whole 2-channel frames"));
    }
    // Three samples do divide into three channels, so this one fails on the channel count itself;
    // the next fails on the sample rate of 0.
    EXPECT_THROW(m_device->createBuffer("b", three, 3, 44100), std::invalid_argument);
    EXPECT_THROW(m_device->createBuffer("b", three, 1, 0), std::invalid_argument);
}

TEST_F(NullDevice, VoicesMayOutliveTheirDevice) {
    auto voice = m_device->createVoice();
    voice->setBuffer(buffer(1.0));
    voice->play();
    // The voice has to stay usable once the device pointer is dropped; with no further update()
    // its playing state stands still.
    m_device.reset();
    EXPECT_TRUE(voice->playing());
    voice.reset();
}

}  // namespace
}  // namespace engine::audio
