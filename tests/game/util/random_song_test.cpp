/*
 * Tests the music player by running a small engine frame by frame and reading the results from the
 * player's public fields, the audio source, the filter and the label in the scene. The fixture
 * loads the "drive" scene, adds one music object with six silent tracks and wires its source and
 * filter by hand. The player finds the car and the label itself in its first step, so most tests
 * run one step before they look at either. The last test needs no engine: it compares the shipped
 * template's song list with the generated tracks.
 */
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/audio/sound_assets.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/text.hpp"
#include "game/util/random_song.hpp"
#include "game/vehicle/register_types.hpp"

namespace game {
namespace {

constexpr int kSampleRate = 1000;  // Hz: the slowest a clip may be, so the fixtures stay small

// The sample vector is zero-filled, which is silence. Its length sets the duration: 3 s × 1000 Hz
// gives 3000 mono samples.
std::shared_ptr<engine::audio::AudioClip> silentClip(const std::string& name, float seconds) {
    return std::make_shared<engine::audio::AudioClip>(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kSampleRate)), 1, kSampleRate);
}

class MusicPlayer : public ::testing::Test {
protected:
    MusicPlayer() : engine(options()), store(engine::PrefsStore::inMemory()) {
        // The store and the component types go in before the scene is loaded, because the tests
        // expect the loaded scene to hold a Car and a label already.
        engine.setPrefs(store.get());
        engine::audio::AudioSystem::registerTypes(engine.types());
        engine::ui::registerUiTypes(engine.types());
        registerVehicleTypes(engine.types());
        engine.loadSceneNow("drive");

        engine::GameObject& object = engine.activeScene().createObject("Music");
        object.tag = "Music";
        source = object.addComponent<engine::audio::AudioSource>();
        filter = object.addComponent<engine::audio::AudioLowPassFilter>();
        // Starts fully open. The muffling test counts down from this value.
        filter->cutoffFrequency = 22000.0f;
        player = object.addComponent<random_song>();
        player->audio = source;
        player->lowpass = filter;
        // Six tracks of 1 to 6 s, so a track is known by its length.
        for (int i = 1; i <= 6; ++i) player->Songs.push_back(silentClip("Track " + std::to_string(i), float(i)));
    }
    static engine::EngineOptions options() { return {COUNTERSTEER_TEST_DATA_DIR, 7}; }
    // A frame of 0.02 s holds exactly one physics step, so n counts frames and steps alike.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }
    // Looked up afresh on each call, so it gives the car of the scene loaded at that moment. The
    // scene must have an object tagged "Player", since the result is dereferenced unchecked.
    Car& car() { return *engine.findWithTag("Player")->getComponent<Car>(); }
    engine::ui::RectTransform& label() {
        return *engine.find("Canvas/SongName")->getComponent<engine::ui::RectTransform>();
    }

    engine::Engine engine;
    std::unique_ptr<engine::PrefsStore> store;
    engine::audio::AudioSource* source = nullptr;
    engine::audio::AudioLowPassFilter* filter = nullptr;
    random_song* player = nullptr;
};

// With 6000 independent picks each track is expected 1000 times, with a standard deviation of
// about 29. The tolerance of 130 is some 4.5 deviations, wide enough for chance but not for a
// track that is favoured.
TEST_F(MusicPlayer, NextTrack_PicksEveryTrackEquallyOften) {
    std::map<std::string, int> picks;
    constexpr int kPicks = 6000;
    for (int i = 0; i < kPicks; ++i) {
        player->NextTrack();
        ++picks[player->current_song_name];
    }
    // A track that was never picked has no entry in the map, so the loop below could not notice
    // it.
    ASSERT_EQ(picks.size(), 6u);
    for (const auto& [name, count] : picks) EXPECT_NEAR(count, kPicks / 6, 130) << name;
}

TEST_F(MusicPlayer, FirstTrackStartsAtFirstStep_AndTheNextOnceItsLengthHasPlayed) {
    steps(1);
    ASSERT_FALSE(player->current_song_name.empty());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->name(), player->current_song_name);
    const float length = static_cast<float>(source->clip()->length());
    EXPECT_FLOAT_EQ(player->clip_time, length);

    // For a 3 s track this is 150 steps. The first step picked the track without using up any of
    // it, so 149 more leave about 0.02 s. Rounding is needed because the float division may land
    // just under the whole number.
    const int stepsOfTrack = static_cast<int>(std::lround(length / 0.02f));
    steps(stepsOfTrack - 1);
    EXPECT_GT(player->clip_time, 0.0f);
    EXPECT_LT(player->clip_time, 0.03f);
    steps(3);  // rounding may leave a sliver for one more step
    // The shortest track lasts 1 s and can have lost two steps at most by now, which leaves 0.96
    // s.
    EXPECT_GT(player->clip_time, 0.9f) << "a new track started";
}

// On a cold start the tracks are still being made when the first is picked.
TEST_F(MusicPlayer, TrackWhoseSamplesArriveLate_PlaysToItsEnd) {
    constexpr float kLength = 3.0f;
    // The clip knows its length from the sample count but has no samples until deliver() is
    // called. The empty callback leaves that moment to the test.
    const auto late = std::make_shared<engine::audio::AudioClip>(
        "Late", static_cast<std::size_t>(kLength * kSampleRate), 1, kSampleRate, [] {});
    // With a single song the pick is certain.
    player->Songs = {late};
    steps(100);  // 2 s waiting for the samples
    ASSERT_TRUE(source->isPlaying());
    late->deliver(std::vector<std::int16_t>(static_cast<std::size_t>(kLength * kSampleRate)));
    steps(140);  // 2.8 s of the track have sounded
    // 0.2 s should be left. Had the time run from the pick, 4.8 s would have passed, the 3 s track
    // would have been started a second time, and about 1.2 s would be left.
    EXPECT_NEAR(player->clip_time, kLength - 2.8f, 0.03f) << "the track's time started when it was picked";
}

TEST_F(MusicPlayer, MKeyTwice_SecondTrackReplacesTheFirstAtOnce) {
    steps(1);
    for (int press = 0; press < 2; ++press) {
        engine.input().setKey(engine::Key::M, true);
        steps(1);
        // The key goes up for a frame, so the second round is a new press and not the first one
        // still held.
        engine.input().setKey(engine::Key::M, false);
        steps(1);
        // The track started by the key has lost only the step since the key frame.
        EXPECT_NEAR(player->clip_time, source->clip()->length() - 0.02, 1e-4) << press;
        EXPECT_EQ(source->clip()->name(), player->current_song_name);
    }
}

TEST_F(MusicPlayer, Label_SlidesInWithTheNameAndPulse_ThenSlidesOff) {
    steps(1);
    EXPECT_EQ(player->song_name_label.get(), &label());
    const auto* title = engine.find("Canvas/SongName/Title")->getComponent<engine::ui::Text>();
    EXPECT_EQ(title->text, player->current_song_name);
    steps(1);
    // Each step covers 15% of the distance left to x = 23. The first slide therefore goes from 650
    // to 555.95. The step before it only found the label and set the title.
    EXPECT_NEAR(label().anchoredPosition.x, 650.0f + (23.0f - 650.0f) * 0.15f, 1e-3f);
    EXPECT_FLOAT_EQ(label().anchoredPosition.y, -100.0f);

    // Both start outside the expected range of 1 to 1.2, so the first reading replaces them.
    float smallest = 2.0f, largest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        const float scale = engine.find("Canvas/SongName/Note")->transform().localScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
    }
    EXPECT_NEAR(label().anchoredPosition.x, 23.0f, 0.5f);
    EXPECT_GE(smallest, 1.0f - 1e-4f);
    EXPECT_LE(largest, 1.2f + 1e-4f);
    EXPECT_GT(largest - smallest, 0.15f) << "the decoration pulses";

    steps(90);  // 3 s in view, then most of the way out
    EXPECT_GT(label().anchoredPosition.x, 600.0f);
}

/// Reads the label's note scale after every physics step.
class NoteProbe : public engine::Reflected<NoteProbe, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "NoteProbe";
    static void reflect(engine::TypeBuilder<NoteProbe>&) {}
    // Sampling in fixedUpdate gives one value for each physics step, even when several of them run
    // within one frame.
    void fixedUpdate() override { scales.push_back(engine().find("Canvas/SongName/Note")->transform().localScale().x); }
    std::vector<float> scales;
};

TEST_F(MusicPlayer, LabelPulse_MovesWithEveryPhysicsStepOfALongFrame) {
    steps(2);
    auto* probe = engine.activeScene().createObject("Probe").addComponent<NoteProbe>();
    steps(1);  // the probe starts, after the player in the step order
    // Drops the reading taken in the step that started the probe, so that only the long frame is
    // counted.
    probe->scales.clear();
    engine.frame(0.1f);  // five physics steps in one frame
    ASSERT_EQ(probe->scales.size(), 5u);
    for (std::size_t i = 1; i < probe->scales.size(); ++i) {
        // A pulse that advanced once per frame would give five equal readings here.
        EXPECT_NE(probe->scales[i], probe->scales[i - 1]) << "step " << i;
    }
}

TEST_F(MusicPlayer, SceneWithoutLabel_ChangesTracksSilently) {
    engine.loadSceneNow("quiet");
    steps(1);
    player->NextTrack();
    EXPECT_FALSE(player->current_song_name.empty());
    EXPECT_EQ(player->song_name_label.get(), nullptr);
    // The timer stays at zero because there is no label to show the name on.
    EXPECT_FLOAT_EQ(player->name_show_timer, 0.0f);
}

TEST_F(MusicPlayer, StandingCarMuffles_MovingCarOpensInOneStep) {
    steps(1);  // finds the car; the filter is left alone that step
    ASSERT_EQ(player->car.get(), &car());
    car().Speed = 1.0f;
    steps(100);
    // Each step removes 1% of the distance to 800 Hz, so after 100 steps about 8560 Hz remain. A
    // speed of 1 still counts as standing, while 1.5 below does not.
    EXPECT_NEAR(filter->cutoffFrequency, 800.0f + 21200.0f * std::pow(0.99f, 100.0f), 1.0f);
    car().Speed = 1.5f;
    steps(1);
    EXPECT_FLOAT_EQ(filter->cutoffFrequency, 22000.0f);
}

TEST_F(MusicPlayer, DisplayCar_PlaysAtTheStoredMusicVolume_SilentOnAFreshStore) {
    car().Driveble = false;
    // Moved away from the open value, so that the jump back to 22000 can be seen.
    filter->cutoffFrequency = 5000.0f;
    steps(2);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_FLOAT_EQ(filter->cutoffFrequency, 22000.0f);
    // Changing the store is enough: the player picks up the new volume in the next step, without a
    // reload.
    store->setFloat("MusicVolume", 0.7f);
    steps(1);
    EXPECT_FLOAT_EQ(source->volume(), 0.7f);
}

TEST_F(MusicPlayer, Paused_HoldsTheTrackTime) {
    steps(10);
    const float left = player->clip_time;
    engine.time().timeScale = 0.0f;
    // 500 frames would be 10 s, longer than the longest track, so a timer that ignored the time
    // scale would be far off.
    steps(500);
    EXPECT_FLOAT_EQ(player->clip_time, left);
}

TEST_F(MusicPlayer, SurvivesASceneLoad_AndFollowsTheNewCar) {
    steps(1);
    engine.loadSceneNow("quiet");
    EXPECT_EQ(engine.findWithTag("Music"), &player->gameObject());
    // The old scene's car and label are gone, and the player's references to them read null
    // instead of dangling. The next step finds the new car.
    EXPECT_EQ(player->car.get(), nullptr);
    EXPECT_EQ(player->song_name_label.get(), nullptr);
    steps(1);
    ASSERT_NE(player->car.get(), nullptr);
    EXPECT_EQ(player->car->gameObject().name, "Other Car");
}

TEST(MusicPlayerTemplate, PlaysEveryGeneratedTrack) {
    std::ifstream file(std::string(COUNTERSTEER_CONTENT_DIR) + "/util/MusicPlayer.json");
    const nlohmann::json description = nlohmann::json::parse(file);
    EXPECT_EQ(description.at("tag"), "Music");
    std::vector<std::string> songs;
    for (const auto& component : description.at("components")) {
        if (component.at("type") != "random_song") continue;
        for (const auto& song : component.at("fields").at("Songs")) songs.push_back(song.at("asset"));
    }
    // Comparing the vectors also checks the order of the songs and that none is listed twice or
    // left out.
    EXPECT_EQ(songs, content::audio::musicTrackAssetPaths());
}

}  // namespace
}  // namespace game
