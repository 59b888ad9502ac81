// A voice passes a setting on to its back-end only when it changes: sources
// give every setting again each frame, and a back-end call is not free.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_device.hpp"

namespace engine::audio {
namespace {

/// Counts what reaches the back-end.
class CountingVoice final : public Voice {
public:
    // One counter serves the five hooks below, because a case changes a single setting on a fresh
    // voice. The test reads it between calls, so a setter that reports twice fails just as one
    // that reports nothing.
    int applied = 0;

    void play() override {}
    void stop() override {}
    bool playing() const override { return false; }
    double time() const override { return 0.0; }

protected:
    // Left out of the count: no case gives the voice a buffer.
    void applyBuffer() override {}
    void applyLooping() override { ++applied; }
    void applyPitch() override { ++applied; }
    void applyVolume() override { ++applied; }
    // Spatial mode, position and distance range have no hook of their own here, yet a new value
    // for one of them must still add exactly one.
    void applyPlacement() override { ++applied; }
    void applyLowPass() override { ++applied; }
};

// `set` has to give a value other than the one a new voice holds, or the first count would be 0
// instead of 1. `change` has to differ from it even after clamping.
struct SettingCase {
    const char* what;
    std::function<void(Voice&)> set;
    std::function<void(Voice&)> change;
};

class VoiceSettings : public ::testing::TestWithParam<SettingCase> {};

// The expected counts run 1, 1, 2: the first call gets through, the repeat is held back, and the
// third shows that holding back repeats does not block a real change.
TEST_P(VoiceSettings, GivenAgainUnchanged_IsNotPassedOn) {
    CountingVoice voice;
    GetParam().set(voice);
    const int once = voice.applied;
    EXPECT_EQ(once, 1) << GetParam().what << ": a new value is passed on";
    GetParam().set(voice);
    EXPECT_EQ(voice.applied, once) << GetParam().what << ": the same value again";
    GetParam().change(voice);
    EXPECT_EQ(voice.applied, once + 1) << GetParam().what << ": a changed value";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, VoiceSettings,
    ::testing::Values(
        SettingCase{"looping", [](Voice& v) { v.setLooping(true); }, [](Voice& v) { v.setLooping(false); }},
        SettingCase{"pitch", [](Voice& v) { v.setPitch(1.5f); }, [](Voice& v) { v.setPitch(1.6f); }},
        SettingCase{"volume", [](Voice& v) { v.setVolume(0.5f); }, [](Voice& v) { v.setVolume(0.4f); }},
        SettingCase{"spatial", [](Voice& v) { v.setSpatial(true); }, [](Voice& v) { v.setSpatial(false); }},
        SettingCase{"position", [](Voice& v) { v.setPosition({1.0f, 2.0f, 3.0f}); },
                    [](Voice& v) { v.setPosition({1.0f, 2.0f, 3.5f}); }},
        SettingCase{"distance range", [](Voice& v) { v.setDistanceRange(2.0f, 50.0f); },
                    [](Voice& v) { v.setDistanceRange(2.0f, 60.0f); }},
        SettingCase{"low-pass cutoff", [](Voice& v) { v.setLowPassCutoff(5000.0f); },
                    [](Voice& v) { v.setLowPassCutoff(4000.0f); }},
        // Clamped to the same value: nothing new for the back-end.
        SettingCase{"pitch beyond the range", [](Voice& v) { v.setPitch(1000.0f); },
                    [](Voice& v) { v.setPitch(kMinPitch); }}));

}  // namespace
}  // namespace engine::audio
