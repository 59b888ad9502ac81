#pragma once
// A sound as the scene sees it: an asset ("audio/Engine_V8") holding 16-bit
// PCM. The audio system uploads it to the device once, when a source first
// plays it.
//
// A clip can be announced before its samples exist (a music track still
// being made in the background): its name, layout and length are known at
// once, the samples arrive later through deliver(), from any thread. Until
// then a source that plays it waits silently, and asking for its samples
// (want()) tells the maker that this clip is needed now.

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"

namespace engine::audio {

class AudioClip final : public Asset {
public:
    static constexpr const char* kAssetKind = "sound";

    /// A clip with its samples. Throws std::invalid_argument (naming the
    /// clip) for a layout the device cannot take (see validatePcm).
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    /// A clip of `frames` frames whose samples come later through deliver().
    /// `wanted` is called (on the main thread) each time a source needs the
    /// samples before they are there.
    AudioClip(std::string name, std::size_t frames, int channels, int sampleRate, std::function<void()> wanted);

    /// The clip's own name ("Neon Overpass"); the music player shows it.
    const std::string& name() const { return m_name; }
    /// Empty until ready().
    std::span<const std::int16_t> samples() const;
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }  ///< Hz
    /// Seconds at pitch 1 (known before the samples are).
    double length() const;

    /// Whether the samples are there.
    bool ready() const { return m_ready.load(std::memory_order_acquire); }
    /// A source needs the samples now: passes that on while they are missing.
    void want() const;
    /// Hands over the samples of an announced clip, once. Throws
    /// std::invalid_argument (naming the clip) when they do not match the
    /// announced length, and std::logic_error when the clip already has samples.
    void deliver(std::vector<std::int16_t> samples);

private:
    std::string m_name;
    std::vector<std::int16_t> m_samples;
    int m_channels;
    int m_sampleRate;
    std::size_t m_frames;
    std::function<void()> m_wanted;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_delivering{false};
};

}  // namespace engine::audio
