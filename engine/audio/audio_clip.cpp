/*
 * Holds a clip's PCM, given at construction or handed over later by deliver(). In the second case
 * the frame count is fixed first, so length() works at once, while samples() stays empty until
 * m_ready is set.
 */
#include "engine/audio/audio_clip.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/audio_device.hpp"

namespace engine::audio {

// The frame count is computed before the body validates, hence the guard against dividing by zero
// channels. 88200 samples in 2 channels give 44100 frames.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_channels(channels),
      m_sampleRate(sampleRate),
      m_frames(channels > 0 ? m_samples.size() / static_cast<std::size_t>(channels) : 0) {
    validatePcm(m_name, m_samples, m_channels, m_sampleRate);
    m_ready.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int sampleRate, std::function<void()> wanted)
    : m_name(std::move(name)), m_channels(channels), m_sampleRate(sampleRate), m_frames(frames), m_wanted(std::move(wanted)) {
    validatePcm(m_name, {}, m_channels, m_sampleRate);
}

std::span<const std::int16_t> AudioClip::samples() const {
    if (!ready()) return {};
    return m_samples;
}

double AudioClip::length() const { return static_cast<double>(m_frames) / m_sampleRate; }

void AudioClip::want() const {
    if (!ready() && m_wanted) m_wanted();
}

void AudioClip::deliver(std::vector<std::int16_t> samples) {
    // The exchange admits one caller even when two threads deliver together. A wrong count clears
    // the flag, so a correct delivery can still follow.
    if (m_delivering.exchange(true)) throw std::logic_error(fmt::format("audio clip '{}': samples delivered twice", m_name));
    if (samples.size() != m_frames * static_cast<std::size_t>(m_channels)) {
        m_delivering.store(false);
        throw std::invalid_argument(fmt::format("audio clip '{}': {} samples delivered, {} announced", m_name,
                                                samples.size(), m_frames * static_cast<std::size_t>(m_channels)));
    }
    m_samples = std::move(samples);
    // Must come after the move: the release store pairs with the acquire in ready().
    m_ready.store(true, std::memory_order_release);
}

}  // namespace engine::audio
