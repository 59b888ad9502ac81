#pragma once
// A sound clip as the generators make it and the cache stores it: 16-bit PCM,
// interleaved when it has more than one channel.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace content::audio {

/// Every generated clip uses this rate (Hz).
inline constexpr int kSampleRate = 44100;

struct Clip {
    std::string name;               ///< shown to players for music tracks, so keep it readable
    int sampleRate = kSampleRate;   ///< frames per second (Hz)
    int channels = 1;               ///< 1 (mono) or 2 (interleaved left, right)
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double lengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
};

}  // namespace content::audio
