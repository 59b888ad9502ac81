#include "engine/audio/audio_device.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/low_pass.hpp"
#include "engine/audio/null_device.hpp"
#include "engine/audio/openal_device.hpp"
#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool nonZero(const glm::vec3& v) { return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f; }

}  // namespace

Buffer::Buffer(std::string name, std::size_t frames, int channels, int sampleRate)
    : m_name(std::move(name)), m_frames(frames), m_channels(channels), m_sampleRate(sampleRate) {}

void validatePcm(const std::string& name, std::span<const std::int16_t> samples, int channels, int sampleRate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument(fmt::format("audio buffer '{}': {} channels, expected 1 or 2", name, channels));
    if (sampleRate < 1000 || sampleRate > 384000)
        throw std::invalid_argument(fmt::format("audio buffer '{}': sample rate {} Hz is out of range", name, sampleRate));
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument(
            fmt::format("audio buffer '{}': {} samples are not whole {}-channel frames", name, samples.size(), channels));
}

void Voice::setBuffer(std::shared_ptr<const Buffer> buffer) {
    stop();
    m_buffer = std::move(buffer);
    applyBuffer();
}

// A setting given again unchanged is not passed on: sources re-give theirs
// every frame, and a back-end call (a filter re-attached) is not free.

void Voice::setLooping(bool looping) {
    if (looping == m_looping) return;
    m_looping = looping;
    applyLooping();
}

void Voice::setPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    const float clamped = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (clamped == m_pitch) return;
    m_pitch = clamped;
    applyPitch();
}

void Voice::setVolume(float volume) {
    if (!std::isfinite(volume)) return;
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == m_volume) return;
    m_volume = clamped;
    applyVolume();
}

void Voice::setSpatial(bool spatial) {
    if (spatial == m_spatial) return;
    m_spatial = spatial;
    applyPlacement();
}

void Voice::setPosition(const glm::vec3& position) {
    if (!finite(position) || position == m_position) return;
    m_position = position;
    applyPlacement();
}

void Voice::setDistanceRange(float referenceMeters, float maxMeters) {
    if (!std::isfinite(referenceMeters) || !std::isfinite(maxMeters)) return;
    const float reference = std::max(referenceMeters, 0.01f);
    const float most = std::max(maxMeters, reference);
    if (reference == m_referenceDistance && most == m_maxDistance) return;
    m_referenceDistance = reference;
    m_maxDistance = most;
    applyPlacement();
}

void Voice::setLowPassCutoff(float cutoffHz) {
    const float clamped = clampLowPassCutoff(cutoffHz);
    if (clamped == m_lowPassCutoff) return;
    m_lowPassCutoff = clamped;
    applyLowPass();
}

void Device::setMasterVolume(float volume) {
    if (!std::isfinite(volume)) return;
    m_masterVolume = std::clamp(volume, 0.0f, 1.0f);
    applyListenerGain();
}

void Device::setListenerEnabled(bool enabled) {
    m_listenerEnabled = enabled;
    applyListenerGain();
}

void Device::setListenerPose(const ListenerPose& pose) {
    if (!finite(pose.position) || !finite(pose.forward) || !finite(pose.up) || !nonZero(pose.forward) || !nonZero(pose.up))
        return;
    m_pose = pose;
    applyListenerPose();
}

std::unique_ptr<Device> Device::create(Backend wanted) {
    if (wanted == Backend::OpenAL) {
        if (std::unique_ptr<Device> device = openOpenAlDevice()) return device;
        engine::log::warning("audio: no OpenAL output device could be opened; continuing without sound (null back-end)");
    }
    return createNullDevice();
}

}  // namespace engine::audio
