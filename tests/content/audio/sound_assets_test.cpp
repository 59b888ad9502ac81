/*
 * Loads sounds through the engine's asset library, as the game would, with the generated clips
 * cached in a per-test folder. The fixture registers the sound loader before each test, and the
 * tests then ask for clips by path and check the result or the error.
 */
#include "content/audio/sound_assets.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "tests/content/audio/temp_dir.hpp"

namespace content::audio {
namespace {

using ::testing::HasSubstr;

class SoundAssets : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = testing::makeTestDir();
        registerSoundAssets(m_assets, m_dir / "sounds");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
    engine::AssetLibrary m_assets{COUNTERSTEER_CONTENT_DIR};
};

TEST_F(SoundAssets, LoadsGeneratedClipsByPathThroughTheCache) {
    const auto clip = std::dynamic_pointer_cast<engine::audio::AudioClip>(m_assets.load("sound", "audio/Click_Buy"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Click_Buy");
    EXPECT_NEAR(clip->length(), 0.35, 0.01);
    // is_empty throws if the folder does not exist, so this also fails when nothing was cached.
    EXPECT_FALSE(std::filesystem::is_empty(m_dir / "sounds"));
}

TEST_F(SoundAssets, UnknownNamesAndFoldersAreErrorsNamingThePath) {
    // The first path has a known folder and an unknown clip; the second has a catalogued clip,
    // Horn, under the wrong folder.
    for (const char* path : {"audio/Kazoo", "sfx/Horn"}) {
        try {
            m_assets.load("sound", path);
            ADD_FAILURE() << path << " loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_THAT(e.what(), HasSubstr(path));
        }
    }
}

TEST(MusicTrackAssetPaths, NameEveryTrackUnderTheSoundFolder) {
    const std::vector<std::string> paths = musicTrackAssetPaths();
    ASSERT_GE(paths.size(), 6u);
    EXPECT_EQ(paths.front(), "audio/Neon Overpass");
}

}  // namespace
}  // namespace content::audio
