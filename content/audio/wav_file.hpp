#pragma once
// Reading and writing RIFF/WAVE files of 16-bit PCM: the format of the clip
// cache and of OpenAL Soft's "wave" back-end (which writes the extensible
// variant of the header).

#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/audio/clip.hpp"

namespace content::audio {

/// A file that is not a WAV file we can read; the message names the file and
/// the byte offset of the problem.
class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes `clip` (its name is not stored). Throws WavError if the file cannot
/// be written or the clip is malformed.
void writeWav(const std::filesystem::path& path, const Clip& clip);

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;
};

/// Checks the headers and that the data chunk is complete, without loading
/// the samples. Throws WavError.
WavInfo readWavInfo(const std::filesystem::path& path);

/// Reads 16-bit PCM with 1 to 8 channels; the clip's name is the file's stem.
/// Unknown chunks (LIST, fact, ...) are skipped. Throws WavError.
Clip readWav(const std::filesystem::path& path);

}  // namespace content::audio
