/*
 * Runs the clip cache against a throwaway folder and checks when it generates a clip and when it
 * reads one back from disk. Recipes made by the fixture count their own generator runs, so each
 * test compares those counts with the cache's report and with the files left in the folder. File
 * names end in the recipe's version, which is how a version bump shows up on disk.
 */
#include "content/audio/clip_cache.hpp"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/audio/wav_file.hpp"
#include "tests/content/audio/temp_dir.hpp"

namespace content::audio {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class ClipCache : public ::testing::Test {
protected:
    // The "cache" subfolder is not created here, so the first call has to cope with a missing
    // folder. TearDown therefore removes the parent.
    void SetUp() override { m_dir = testing::makeTestDir() / "cache"; }
    void TearDown() override { std::filesystem::remove_all(m_dir.parent_path()); }

    /// A tiny recipe that counts how often it is generated.
    ClipRecipe recipe(const std::string& name, int version, int& calls) {
        // The counter is captured by reference and must outlive the recipe; the name is copied.
        return {name, version, [&calls, name] {
                    ++calls;
                    Clip clip;
                    clip.name = "ignored: the cache names clips after their recipe";
                    clip.samples = {1, 2, 3, static_cast<std::int16_t>(name.size())};
                    return clip;
                }};
    }

    std::filesystem::path m_dir;
};

TEST_F(ClipCache, GeneratesMissingClipsOnceAndReusesThemLater) {
    int aCalls = 0, bCalls = 0;
    const std::vector<ClipRecipe> recipes = {recipe("A", 1, aCalls), recipe("B", 1, bCalls)};

    const CacheReport first = ensureClips(m_dir, recipes);
    EXPECT_THAT(first.generated, UnorderedElementsAre("A", "B"));
    EXPECT_THAT(first.reused, IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(m_dir / "A.v1-1.wav"));

    const CacheReport second = ensureClips(m_dir, recipes);
    EXPECT_THAT(second.generated, IsEmpty());
    // Reused clips are expected in recipe order, while generated ones may be reported in any
    // order.
    EXPECT_THAT(second.reused, ElementsAre("A", "B"));
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1);
}

TEST_F(ClipCache, RegeneratesStaleMissingAndBrokenFilesOnly) {
    int aCalls = 0, bCalls = 0, cCalls = 0;
    ensureClips(m_dir, {recipe("A", 1, aCalls), recipe("B", 1, bCalls), recipe("C", 1, cCalls)});

    std::filesystem::remove(m_dir / "B.v1-1.wav");
    std::ofstream(m_dir / "C.v1-1.wav", std::ios::trunc) << "RIFF but not really";
    // A is stale through its version, B is gone, and C exists but cannot be parsed.
    const CacheReport report = ensureClips(m_dir, {recipe("A", 2, aCalls), recipe("B", 1, bCalls), recipe("C", 1, cCalls)});

    EXPECT_THAT(report.generated, UnorderedElementsAre("A", "B", "C"));
    EXPECT_EQ(aCalls, 2);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "A.v1-2.wav"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "A.v1-1.wav")) << "the stale version is removed";
    EXPECT_NO_THROW(readWav(m_dir / "C.v1-1.wav"));
}

TEST_F(ClipCache, LoadClipReadsTheCachedFileUnderTheRecipeName) {
    int calls = 0;
    const ClipRecipe r = recipe("Horn", 1, calls);
    const Clip generated = loadClip(m_dir, r);
    const Clip cached = loadClip(m_dir, r);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cached.name, "Horn");
    EXPECT_EQ(cached.samples, generated.samples);
}

}  // namespace
}  // namespace content::audio
