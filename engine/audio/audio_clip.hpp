#pragma once
// A sound as the scene sees it: an asset ("audio/Engine_V8") holding 16-bit
// PCM. The audio system uploads it to the device once, when a source first
// plays it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"

namespace engine::audio {

class AudioClip final : public Asset {
public:
    static constexpr const char* kAssetKind = "sound";

    /// Throws std::invalid_argument (naming the clip) for a layout the device
    /// cannot take (see validatePcm).
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    /// The clip's own name ("Neon Overpass"); the music player shows it.
    const std::string& name() const { return m_name; }
    std::span<const std::int16_t> samples() const { return m_samples; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }  ///< Hz
    /// Seconds at pitch 1.
    double length() const;

private:
    std::string m_name;
    std::vector<std::int16_t> m_samples;
    int m_channels;
    int m_sampleRate;
};

}  // namespace engine::audio
