#pragma once
// Ogg Vorbis files through libvorbis: how the sound cache keeps the music
// (a tenth of its WAV size). Lossy, so only for clips whose exact samples do
// not matter; the decoded clip has exactly the frames that were encoded.

#include <filesystem>
#include <stdexcept>
#include <stop_token>

#include "content/audio/clip.hpp"

namespace content::audio {

/// A file that cannot be written or read as Ogg Vorbis; the message names the
/// file and what went wrong.
class OggVorbisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Thrown when a stop was requested while encoding or decoding.
class CodecStopped : public std::runtime_error {
public:
    CodecStopped() : std::runtime_error("stopped") {}
};

/// Variable-bit-rate quality, -0.1 (smallest) .. 1 (best). 0.4 is about
/// 128 kbit/s for our stereo tracks, where no artefact is heard over an engine.
inline constexpr float kVorbisQuality = 0.4f;

/// Encodes `clip` (1 or 2 channels) into `path`. Throws OggVorbisError, or
/// CodecStopped (leaving a partial file) when `stop` is requested.
void writeOggVorbis(const std::filesystem::path& path, const Clip& clip, std::stop_token stop = {});

/// Decodes a whole file; the clip's name is the file's stem. Throws
/// OggVorbisError, or CodecStopped when `stop` is requested.
Clip readOggVorbis(const std::filesystem::path& path, std::stop_token stop = {});

}  // namespace content::audio
