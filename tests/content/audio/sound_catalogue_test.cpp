/*
 * Checks the generated clips for what would be heard as a fault: missing or doubled names, music
 * outside its length and tempo range, weak effects, and clicks at a loop's seam or a one-shot's
 * ends. The effects test generates clips from their recipes and sorts them by name, with isMusic
 * and isLoop choosing which rules apply. A new looping clip must therefore also be known to
 * isLoop, or it is held to the one-shot rule of near silence at both ends.
 */
#include "content/audio/sound_catalogue.hpp"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "content/audio/engine_sound.hpp"
#include "content/audio/music_tracks.hpp"
#include "tests/content/audio/loop_seam.hpp"

namespace content::audio {
namespace {

bool isMusic(const std::string& name) {
    for (const std::string& track : musicTrackNames())
        if (track == name) return true;
    return false;
}

bool isLoop(const std::string& name) {
    return name.starts_with("Engine_") || name.starts_with("Tyre") || name == "Turbo" || name == "FullBoost" || name == "Horn";
}

TEST(SoundCatalogue, NamesAreUniqueAndCoverEveryEngineKind) {
    std::set<std::string> names;
    // insert gives second as false when the name is already in the set, so a duplicate is reported
    // by name and the loop goes on.
    for (const ClipRecipe& r : soundCatalogue()) EXPECT_TRUE(names.insert(r.name).second) << r.name << " twice";
    for (EngineKind kind : kEngineKinds) EXPECT_TRUE(names.contains(engineClipName(kind)));
    for (const char* name : {"Turbo", "FullBoost", "BlowOff", "Backfire_1", "Backfire_2", "Backfire_3", "Crash_1",
                             "Crash_2", "Crash_3", "Impact_1", "Impact_2", "Impact_3", "TyreSqueal", "TyreScrub", "Click_Simple",
                             "Click_Buy", "Click_Error", "Horn", "Pickup"})
        EXPECT_TRUE(names.contains(name)) << name;
}

TEST(SoundCatalogue, HasSixOrMoreTracksOfTheRightLengthAndTempo) {
    const auto& tracks = musicTracks();
    EXPECT_GE(tracks.size(), 6u);
    std::set<std::string> moods;
    for (const music::TrackDesign& t : tracks) {
        EXPECT_GE(t.bpm, 100.0) << t.name;
        EXPECT_LE(t.bpm, 130.0) << t.name;
        EXPECT_GE(music::trackLengthSeconds(t), 60.0) << t.name;
        EXPECT_LE(music::trackLengthSeconds(t), 120.0) << t.name;
        moods.insert(t.mood);
    }
    // Equal moods collapse into one set entry, so the sizes match only if no two tracks share a
    // mood.
    EXPECT_EQ(moods.size(), tracks.size()) << "each track has its own mood";
}

TEST(SoundCatalogue, EffectsAreCleanLoopsOrOneShotsThatStartAndEndSilent) {
    for (const ClipRecipe& r : soundCatalogue()) {
        if (isMusic(r.name) || r.name.starts_with("Engine_")) continue;  // engines have their own tests
        const Clip clip = r.generate();
        EXPECT_EQ(clip.name, r.name);
        ASSERT_FALSE(clip.samples.empty()) << r.name;
        int peak = 0;
        // Widening to int first lets the lowest sample, -32768, have a magnitude of 32768, which
        // 16 bits cannot hold.
        for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << r.name << " is too quiet";
        if (isLoop(r.name)) {
            EXPECT_LT(testing::seamStepRatio(clip), 1.0) << r.name;
        } else {
            EXPECT_LT(std::abs(clip.samples.front()), 200) << r.name << " clicks at its start";
            EXPECT_LT(std::abs(clip.samples.back()), 200) << r.name << " clicks at its end";
        }
    }
}

}  // namespace
}  // namespace content::audio
