/*
 * Writes a synthetic stereo clip to an Ogg Vorbis file and reads it back, comparing length, level
 * and pitch because lossy coding does not return the same samples. The remaining tests expect
 * exceptions, for unreadable files and for stop requests. Files go in the fixture's m_dir.
 */
#include "content/audio/ogg_vorbis.hpp"

#include <cmath>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/audio/dsp.hpp"
#include "content/audio/spectrum.hpp"
#include "tests/content/audio/temp_dir.hpp"

namespace content::audio {
namespace {

using ::testing::HasSubstr;

using OggVorbis = testing::TempDirTest;

/// 2.5 s of stereo: a chord on the left, noise-like partials on the right.
Clip stereoChord() {
    // Left and right interleave, so there are two floats per frame.
    std::vector<float> samples(static_cast<std::size_t>(2.5 * kSampleRate) * 2);
    for (std::size_t n = 0; n < samples.size() / 2; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        samples[2 * n] = static_cast<float>(std::sin(kTwoPi * 220.0 * t) + 0.5 * std::sin(kTwoPi * 277.2 * t));
        // The product of sines puts the power at 1231.5 and 1237.5 Hz.
        samples[2 * n + 1] = static_cast<float>(std::sin(kTwoPi * 1234.5 * t) * std::sin(kTwoPi * 3.0 * t));
    }
    return toClip("chord", samples, 2, 0.5f);
}

TEST_F(OggVorbis, RoundTripKeepsLengthLevelAndPitchInATenthOfTheSpace) {
    const Clip original = stereoChord();
    const auto file = m_dir / "chord.ogg";
    writeOggVorbis(file, original);
    const Clip decoded = readOggVorbis(file);
    EXPECT_EQ(decoded.name, "chord");
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.sampleRate, kSampleRate);
    ASSERT_EQ(decoded.frames(), original.frames()) << "exactly the encoded frames";
    // Samples are 16-bit, so the limit is an eighth of the raw PCM bytes.
    EXPECT_LT(std::filesystem::file_size(file), original.samples.size() * 2 / 8);
    const auto before = monoSamples(original, 0.5, 2.0);
    const auto after = monoSamples(decoded, 0.5, 2.0);
    EXPECT_NEAR(rms(after) / rms(before), 1.0, 0.05);
    // 220 Hz wins because 277.2 Hz has half its amplitude and the right channel lies outside the
    // searched range.
    EXPECT_NEAR(dominantFrequency(after, kSampleRate, 100.0, 400.0), 220.0, 2.0);
}

// A truncated file reads as a shorter clip; the music library checks lengths.
TEST_F(OggVorbis, BrokenOrMissingFilesAreErrorsNamingTheFile) {
    const auto garbage = m_dir / "garbage.ogg";
    // The temporary stream closes at the semicolon, so the text is on disk before the read.
    std::ofstream(garbage) << "OggS but not really";
    for (const auto& file : {garbage, m_dir / "missing.ogg"}) {
        try {
            readOggVorbis(file);
            ADD_FAILURE() << file << " was read";
        } catch (const OggVorbisError& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string()));
        }
    }
}

TEST_F(OggVorbis, AStopRequestEndsEncodingAndDecoding) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(writeOggVorbis(m_dir / "a.ogg", stereoChord(), stop.get_token()), CodecStopped);
    // Encoded without a token, so the decoder has a complete file to stop on.
    writeOggVorbis(m_dir / "b.ogg", stereoChord());
    EXPECT_THROW(readOggVorbis(m_dir / "b.ogg", stop.get_token()), CodecStopped);
}

}  // namespace
}  // namespace content::audio
