/*
 * Holds the state and input checks that both back-ends share. A setter stores its cleaned value
 * and then calls a virtual apply hook, which takes no argument and reads the value back through
 * the getters, so the store must come first. A rejected value returns before both steps and leaves
 * the old setting in force. Device::create chooses the back-end and falls back to the silent one.
 */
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

// The order of the checks matters: the channel count is settled before the last check divides by
// it.
void validatePcm(const std::string& name, std::span<const std::int16_t> samples, int channels, int sampleRate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument(fmt::format("audio buffer '{}': {} channels, expected 1 or 2", name, channels));
    if (sampleRate < 1000 || sampleRate > 384000)
        throw std::invalid_argument(fmt::format("audio buffer '{}': sample rate {} Hz is out of range", name, sampleRate));
    // Stereo with 7 samples leaves half a frame and throws, while an empty span passes, since 0 %
    // 2 is 0.
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument(
            fmt::format("audio buffer '{}': {} samples are not whole {}-channel frames", name, samples.size(), channels));
}

void Voice::setBuffer(std::shared_ptr<const Buffer> buffer) {
    // OpenAL refuses to change the buffer of a playing source, so the voice stops before the hook
    // runs.
    stop();
    m_buffer = std::move(buffer);
    applyBuffer();
}

void Voice::setLooping(bool looping) {
    m_looping = looping;
    applyLooping();
}

void Voice::setPitch(float pitch) {
    // NaN compares false with both bounds and would pass through std::clamp unchanged, so it is
    // dropped first. A pitch of 0 becomes 0.05 and 5 becomes 3.
    if (!std::isfinite(pitch)) return;
    m_pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    applyPitch();
}

void Voice::setVolume(float volume) {
    if (!std::isfinite(volume)) return;
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void Voice::setSpatial(bool spatial) {
    m_spatial = spatial;
    applyPlacement();
}

void Voice::setPosition(const glm::vec3& position) {
    if (!finite(position)) return;
    m_position = position;
    applyPlacement();
}

void Voice::setDistanceRange(float referenceMeters, float maxMeters) {
    if (!std::isfinite(referenceMeters) || !std::isfinite(maxMeters)) return;
    // The reference is settled first so that the maximum can be raised to it: (10, 5) becomes (10,
    // 10). The floor of 0.01 keeps zero and negative references out of the attenuation.
    m_referenceDistance = std::max(referenceMeters, 0.01f);
    m_maxDistance = std::max(maxMeters, m_referenceDistance);
    applyPlacement();
}

void Voice::setLowPassCutoff(float cutoffHz) {
    m_lowPassCutoff = clampLowPassCutoff(cutoffHz);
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
    // A zero forward or up gives no direction, so the whole pose is dropped and the previous one
    // stays.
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
