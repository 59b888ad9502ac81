/*
 * Exercises the WAV writer and its two readers on real files in the per-test folder from
 * TempDirTest. Good clips go out through writeWav and must come back equal, while a hand-built
 * byte array covers a header form with extra chunks. For the failures, validBytes makes a good
 * file, one edit spoils it, and both readers must throw a WavError that names the path and the
 * problem.
 */
#include "content/audio/wav_file.hpp"

#include <fstream>
#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/content/audio/temp_dir.hpp"

namespace content::audio {
namespace {

using ::testing::HasSubstr;

class WavFile : public testing::TempDirTest {
protected:

    std::filesystem::path writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = m_dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the caller can read the file at once.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// A valid 3-frame stereo file as bytes, to be broken by the cases below.
    std::vector<std::uint8_t> validBytes() {
        Clip clip;
        clip.channels = 2;
        // Six samples in two channels make 3 frames, or 12 bytes of data, the figure the truncated
        // case expects in its message. Both ends of the 16-bit range are included.
        clip.samples = {1, -1, 300, -300, 32767, -32768};
        writeWav(m_dir / "valid.wav", clip);
        return readBytes(m_dir / "valid.wav");
    }
};

TEST_F(WavFile, RoundTripsMonoAndStereo) {
    for (int channels : {1, 2}) {
        Clip clip;
        clip.name = "tone";
        clip.channels = channels;
        clip.sampleRate = 22050;
        // For mono the values run from -20000 to 16963. For stereo the last one is 1999 * 37 -
        // 20000 = 53963, which the cast wraps to -11573, so the samples stay varied and cover both
        // signs.
        for (int i = 0; i < 1000 * channels; ++i) clip.samples.push_back(static_cast<std::int16_t>(i * 37 - 20000));
        const auto path = m_dir / "tone.wav";
        writeWav(path, clip);
        const Clip back = readWav(path);
        EXPECT_EQ(back.name, "tone");
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.sampleRate, 22050);
        EXPECT_EQ(back.samples, clip.samples);
        const WavInfo info = readWavInfo(path);
        EXPECT_EQ(info.frames, 1000u);
        EXPECT_EQ(info.channels, channels);
    }
}

TEST_F(WavFile, ReadsTheExtensibleHeaderAndSkipsUnknownChunks) {
    // The layout OpenAL Soft's wave writer uses: a 40-byte extensible fmt chunk
    // with the PCM sub-format, here preceded by an odd-sized LIST chunk.
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                   'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0,
                                   'f', 'm', 't', ' ', 40, 0, 0, 0, 0xFE, 0xFF, 1, 0, 0x44, 0xAC, 0, 0,
                                   0x88, 0x58, 1, 0, 2, 0, 16, 0, 22, 0, 16, 0, 4, 0, 0, 0,
                                   0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71,
                                   'd', 'a', 't', 'a', 4, 0, 0, 0, 0x10, 0x00, 0xF0, 0xFF};
    // The LIST chunk claims 3 bytes but fills 4, because RIFF pads odd chunks to an even length. A
    // reader that steps by 3 would look for the fmt chunk one byte early. The data bytes 0x10 0x00
    // and 0xF0 0xFF are little-endian 16 and -16.
    const Clip clip = readWav(writeBytes("extensible.wav", b));
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{16, -16}));
}

struct BrokenCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> breakIt;
    const char* expected;
};

TEST_F(WavFile, BrokenFilesGiveAnErrorNamingTheFileAndTheProblem) {
    // The edits use fixed offsets into the plain layout: 20 is the format tag, 22 the channel
    // count, 34 the bits per sample and 40 the data size. Cutting to 36 bytes leaves just the RIFF
    // header and the fmt chunk. If writeWav ever puts another chunk before the data, these offsets
    // must move with it.
    const std::vector<BrokenCase> cases = {
        {"empty", [](auto& b) { b.clear(); }, "byte 0: file ends inside the RIFF header"},
        {"not_riff", [](auto& b) { b[3] = 'X'; }, "byte 0: not a RIFF file"},
        {"not_wave", [](auto& b) { b[8] = 'A'; }, "byte 8: RIFF file is not WAVE"},
        {"float", [](auto& b) { b[20] = 3; }, "format tag 3 is not PCM"},
        {"eight_bit", [](auto& b) { b[34] = 8; }, "8 bits per sample"},
        {"no_channels", [](auto& b) { b[22] = 0; }, "0 channels"},
        {"truncated", [](auto& b) { b.resize(b.size() - 4); }, "chunk 'data' claims 12 bytes but only 8 remain"},
        {"odd_data", [](auto& b) { b[40] = 11; b.pop_back(); }, "not a whole number of 4-byte frames"},
        {"no_data", [](auto& b) { b.resize(36); }, "no data chunk"},
    };
    for (const BrokenCase& c : cases) {
        std::vector<std::uint8_t> bytes = validBytes();
        c.breakIt(bytes);
        const auto path = writeBytes(std::string(c.name) + ".wav", bytes);
        // Both readers get the same broken file, so the one that returns only the info may not be
        // more lenient than the full one.
        for (const auto& read : {std::function<void()>([&] { readWav(path); }), std::function<void()>([&] { readWavInfo(path); })}) {
            try {
                read();
                // Reached only when the reader returned normally. It records the failure without
                // throwing, so the remaining cases still run.
                ADD_FAILURE() << c.name << ": no error";
            } catch (const WavError& e) {
                EXPECT_THAT(e.what(), HasSubstr(path.string())) << c.name;
                EXPECT_THAT(e.what(), HasSubstr(c.expected)) << c.name;
            }
        }
    }
}

TEST_F(WavFile, MissingFileIsAnError) {
    EXPECT_THROW(readWav(m_dir / "absent.wav"), WavError);
}

}  // namespace
}  // namespace content::audio
