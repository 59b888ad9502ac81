#include "content/audio/music_library.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/audio/music_tracks.hpp"
#include "content/audio/ogg_vorbis.hpp"
#include "tests/content/audio/temp_dir.hpp"

namespace content::audio {
namespace {

using ::testing::SizeIs;

class MusicLibraryTest : public testing::TempDirTest {
protected:
    /// Polls until the clip has its samples (the test's own timeout ends a hang).
    static void waitReady(const engine::audio::AudioClip& clip) {
        while (!clip.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

TEST_F(MusicLibraryTest, AnnouncesEveryTrackWithItsLengthBeforeMakingAny) {
    MusicLibrary library(m_dir, 0);
    for (const music::TrackDesign& design : musicTracks()) {
        const auto clip = library.clip(design.name);
        ASSERT_NE(clip, nullptr) << design.name;
        EXPECT_EQ(clip, library.clip(design.name)) << "one clip per track";
        EXPECT_FALSE(clip->ready());
        EXPECT_NEAR(clip->length(), music::trackLengthSeconds(design), 1e-3);
        EXPECT_EQ(clip->channels(), 2);
        clip->want();  // without workers nothing is made
    }
    EXPECT_EQ(library.clip("Kazoo Jam"), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(m_dir));
}

// One worker makes one track at a time: the wanted track comes first, even
// when it is not first in the list, and a track wanted later jumps the queue.
TEST_F(MusicLibraryTest, MakesTheWantedTrackFirst) {
    const std::string& last = musicTracks().back().name;
    const std::string& second = musicTracks()[1].name;
    MusicLibrary library(m_dir, 1);
    const auto wanted = library.clip(last);
    wanted->want();
    library.clip(second)->want();
    waitReady(*wanted);
    for (const music::TrackDesign& design : musicTracks()) {
        if (design.name == last || design.name == second) continue;
        EXPECT_FALSE(library.clip(design.name)->ready()) << design.name;
    }
    waitReady(*library.clip(second));
    EXPECT_FALSE(library.clip(musicTracks().front().name)->ready()) << "the first in the list waits its turn";
}

// A second start reads the tracks back from the cache, which stays far under
// the WAV size; a truncated file is made again.
TEST_F(MusicLibraryTest, KeepsTracksCompressedInTheCacheAndReadsThemBack) {
    std::vector<std::int16_t> rendered;
    {
        MusicLibrary first(m_dir, defaultMusicWorkers());
        const CacheReport report = first.makeAll();
        EXPECT_THAT(report.generated, SizeIs(musicTracks().size()));
        const auto clip = first.clip(musicTracks().front().name);
        rendered.assign(clip->samples().begin(), clip->samples().end());
    }
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
        EXPECT_EQ(entry.path().extension(), ".ogg") << entry.path() << ": no partial files are left";
        bytes += entry.file_size();
    }
    EXPECT_LT(bytes, 10'000'000u) << "80 MB as WAV";

    const auto damaged = m_dir / musicCacheFileName(musicTracks().back());
    std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);
    MusicLibrary second(m_dir, defaultMusicWorkers());
    const CacheReport report = second.makeAll();
    EXPECT_THAT(report.generated, ::testing::ElementsAre(musicTracks().back().name));
    EXPECT_THAT(report.reused, SizeIs(musicTracks().size() - 1));
    const auto read = second.clip(musicTracks().front().name)->samples();
    ASSERT_EQ(read.size(), rendered.size());
    double error = 0.0, power = 0.0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        error += std::pow(static_cast<double>(read[i]) - rendered[i], 2.0);
        power += std::pow(static_cast<double>(rendered[i]), 2.0);
    }
    std::printf("decoded against rendered: %.1f dB\n", 10.0 * std::log10(error / power));
    EXPECT_LT(10.0 * std::log10(error / power), -15.0) << "the decoded track is the rendered one";
}

}  // namespace
}  // namespace content::audio
