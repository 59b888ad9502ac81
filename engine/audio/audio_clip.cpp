/*
 * Takes over a sound's PCM samples, checks them once at construction and derives the duration from
 * them.
 */
#include "engine/audio/audio_clip.hpp"

#include "engine/audio/audio_device.hpp"

namespace engine::audio {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_channels(channels), m_sampleRate(sampleRate) {
    // Reads the members, because name and samples have already been moved from.
    validatePcm(m_name, m_samples, m_channels, m_sampleRate);
}

double AudioClip::length() const {
    // Integer division yields whole frames first: 88200 samples in 2 channels at 44100 Hz give
    // 44100 frames, 1.0 s.
    return static_cast<double>(m_samples.size() / static_cast<std::size_t>(m_channels)) / m_sampleRate;
}

}  // namespace engine::audio
