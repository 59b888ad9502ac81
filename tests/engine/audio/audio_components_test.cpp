/*
 * Tests audio sources, clips, the low-pass filter and the listener without sound hardware.
 * Components live on scene objects; on each engine frame the audio system carries their state to
 * voices and to the null device, where the tests read it back. Changes therefore mostly need a
 * frame before they can be checked, while a source reports that it is playing as soon as Play() is
 * called.
 */
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_low_pass_filter.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_device.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace engine::audio {
namespace {

/// A headless engine with the audio system on the null back-end, run in 20 ms frames.
class AudioComponents : public ::testing::Test {
protected:
    AudioComponents() : m_engine(EngineOptions{COUNTERSTEER_TEST_DATA_DIR, 1}), m_audio(createNullDevice()) {
        AudioSystem::registerTypes(m_engine.types());
        m_engine.addSystem(m_audio);
        GameObject& ears = m_engine.activeScene().createObject("Camera");
        m_listener = ears.addComponent<AudioListener>();
    }
    // m_audio is destroyed before m_engine, as members go in reverse order, so it has to be taken
    // out of the engine first.
    ~AudioComponents() override { m_engine.removeSystem(m_audio); }

    /// A source on a new object, playing a silent mono clip of `seconds`.
    AudioSource& source(double seconds, bool playOnAwake, bool loop = false) {
        GameObject& object = m_engine.activeScene().createObject("Sound" + std::to_string(++m_objects));
        auto* s = object.addComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->setLoop(loop);
        // At 1000 samples a second on one channel, 0.5 s is 500 samples.
        s->setClip(std::make_shared<AudioClip>("clip", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)), 1, 1000));
        return *s;
    }
    void run(double seconds) {
        // The small margin keeps rounding in the summed steps from adding a frame; run(0.1) is
        // five frames.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.02) m_engine.frame(0.02f);
    }

    Engine m_engine;
    AudioSystem m_audio;
    AudioListener* m_listener = nullptr;
    int m_objects = 0;
};

TEST_F(AudioComponents, PlayOnAwakeStartsWithTheFirstFrameAndALoopKeepsPlaying) {
    AudioSource& s = source(0.5, true, true);
    // Nothing starts on creation, which is what lets source() set its options after adding the
    // component.
    EXPECT_FALSE(s.isPlaying());
    run(0.02);
    EXPECT_TRUE(s.isPlaying());
    run(2.0);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioComponents, OneShotReportsPlayingAtOnceAndStopsAfterItsLengthAtItsPitch) {
    AudioSource& s = source(0.5, false);
    s.setPitch(2.0f);
    run(0.1);
    EXPECT_FALSE(s.isPlaying()) << "playOnAwake is off";
    s.Play();
    EXPECT_TRUE(s.isPlaying()) << "between Play() and the next audio frame";
    // At pitch 2 the 0.5 s clip lasts 0.25 s: still playing after 0.22 s, over by 0.28 s.
    run(0.22);
    EXPECT_TRUE(s.isPlaying());
    run(0.06);
    EXPECT_FALSE(s.isPlaying());
}

// A track still being made: the source waits (reporting playing), asks for
// it while it waits, and starts it from the beginning once it arrives.
TEST_F(AudioComponents, AClipStillBeingMadeStartsWhenItsSamplesArrive) {
    int wanted = 0;
    // Announces 500 frames without samples, so the length is known before the sound exists. The
    // callback counts how often the clip is asked for.
    auto later = std::make_shared<AudioClip>("later", 500, 1, 1000, [&wanted] { ++wanted; });
    EXPECT_DOUBLE_EQ(later->length(), 0.5);
    AudioSource& s = source(1.0, false);
    s.setClip(later);
    s.Play();
    run(0.1);
    EXPECT_TRUE(s.isPlaying());
    ASSERT_NE(s.voice(), nullptr);
    // The source says it is playing while its voice is still silent, as there are no samples yet.
    EXPECT_FALSE(s.voice()->playing());
    EXPECT_GT(wanted, 0);
    later->deliver(std::vector<std::int16_t>(500));
    // A clip takes its samples once; a second delivery is a logic error even if the size is right.
    EXPECT_THROW(later->deliver(std::vector<std::int16_t>(500)), std::logic_error);
    run(0.02);
    EXPECT_TRUE(s.voice()->playing());
    // The 0.1 s spent waiting is not counted as playing time.
    EXPECT_LT(s.time(), 0.05);
    run(0.5);
    EXPECT_FALSE(s.isPlaying()) << "played out its 0.5 s";
}

TEST(AudioClipTest, DeliveredSamplesMustMatchTheAnnouncedLength) {
    AudioClip clip("short", 100, 2, 1000, {});
    EXPECT_FALSE(clip.ready());
    EXPECT_TRUE(clip.samples().empty());
    // 100 frames on 2 channels need 200 samples. A refused delivery leaves the clip waiting, so a
    // correct one can still follow.
    EXPECT_THROW(clip.deliver(std::vector<std::int16_t>(100)), std::invalid_argument);
    EXPECT_FALSE(clip.ready());
    clip.deliver(std::vector<std::int16_t>(200));
    EXPECT_TRUE(clip.ready());
    EXPECT_EQ(clip.samples().size(), 200u);
}

TEST_F(AudioComponents, DeactivationStopsAndReactivationPlaysOnAwakeAgain) {
    // The clip loops, so only the deactivation can be what stops it.
    AudioSource& s = source(1.0, true, true);
    run(0.1);
    s.gameObject().setActive(false);
    run(0.02);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().setActive(true);
    run(0.02);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioComponents, VoicesFollowTheObjectTheFilterAndTheListener) {
    AudioSource& s = source(1.0, true, true);
    s.setSpatial(true);
    auto* filter = s.gameObject().addComponent<AudioLowPassFilter>();
    filter->cutoffFrequency = 800.0f;
    m_engine.setListenerVolume(0.5f);
    m_listener->transform().setPosition({1.0f, 2.0f, 3.0f});
    run(0.02);
    // Moved after the voice has started, so the position must be passed on in later frames and not
    // just at the start.
    s.transform().setPosition({10.0f, 0.0f, -4.0f});
    run(0.02);

    ASSERT_NE(s.voice(), nullptr);
    EXPECT_EQ(s.voice()->position(), glm::vec3(10.0f, 0.0f, -4.0f));
    EXPECT_EQ(s.voice()->lowPassCutoff(), 800.0f);
    EXPECT_EQ(m_audio.device().masterVolume(), 0.5f);
    EXPECT_EQ(m_audio.device().listenerPose().position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(m_audio.device().listenerEnabled());

    m_listener->enabled = false;
    run(0.02);
    EXPECT_FALSE(m_audio.device().listenerEnabled());
}

TEST_F(AudioComponents, SceneFilesReachSettingsAndOperationsByName) {
    AudioSource& s = source(1.0, false);
    const TypeInfo& type = AudioSource::staticType();
    // Setting by name goes through the same clamping as the setter: 2.0 is stored as 1.0.
    type.findField("volume")->set(s, Value(2.0), nullptr);
    type.findField("pitch")->set(s, Value(0.7), nullptr);
    EXPECT_EQ(s.volume(), 1.0f) << "clamped to 0..1";
    EXPECT_FLOAT_EQ(s.pitch(), 0.7f);
    run(0.02);
    type.findMethod("Play")->invoke(&s, {});
    // Read with no frame in between, so the reflected field also reports playing right after Play.
    EXPECT_TRUE(type.findField("isPlaying")->get(s).asBool());
    EXPECT_FLOAT_EQ(s.voice()->pitch(), 0.7f);
}

}  // namespace
}  // namespace engine::audio
