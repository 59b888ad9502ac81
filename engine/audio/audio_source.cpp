/*
 * Keeps a source's settings in its own members and mirrors them onto a device voice once
 * attachVoice() has supplied one. Setters therefore work before a voice exists, and attaching
 * pushes the stored values. Play() either starts the voice directly or leaves m_playPending set,
 * which syncWithObject() turns into a real start on a later audio frame.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.hpp"
#include "engine/core/transform.hpp"

namespace engine::audio {

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.property("clip", &AudioSource::clip, &AudioSource::setClip)
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
        .property("spatial", &AudioSource::spatial, &AudioSource::setSpatial)
        .property("minDistance", &AudioSource::minDistance, &AudioSource::setMinDistance)
        .property("maxDistance", &AudioSource::maxDistance, &AudioSource::setMaxDistance)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .property("isPlaying", &AudioSource::isPlaying)
        .property("time", &AudioSource::time)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop);
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

// A pending start belonged to the old clip, so it is dropped; setBuffer() in applyClip() stops the
// voice.
void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    m_clip = std::move(clip);
    m_playPending = false;
    applyClip();
}

void AudioSource::setLoop(bool loop) {
    m_loop = loop;
    if (m_voice) m_voice->setLooping(loop);
}

void AudioSource::setVolume(float volume) {
    if (!std::isfinite(volume)) return;
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_voice) m_voice->setVolume(m_volume);
}

// The clamped value is stored, so pitch() reports what the voice gets: 5 becomes 3, 0 becomes
// 0.05. NaN or infinity leaves the earlier pitch in place.
void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    m_pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (m_voice) m_voice->setPitch(m_pitch);
}

void AudioSource::setSpatial(bool spatial) {
    m_spatial = spatial;
    applyPlacement();
}

void AudioSource::setMinDistance(float meters) {
    if (!std::isfinite(meters)) return;
    m_minDistance = std::max(meters, 0.01f);
    applyPlacement();
}

void AudioSource::setMaxDistance(float meters) {
    if (!std::isfinite(meters)) return;
    m_maxDistance = std::max(meters, 0.01f);
    applyPlacement();
}

void AudioSource::Play() {
    if (m_voice && !clipPending()) {
        m_voice->play();  // silently nothing when the device refused the clip
        m_playPending = false;
    } else {
        // Without a clip nothing is left pending, otherwise isPlaying() would report true with
        // nothing to start.
        m_playPending = m_clip != nullptr;
    }
}

void AudioSource::Stop() {
    m_playPending = false;
    if (m_voice) m_voice->stop();
}

bool AudioSource::isPlaying() const { return m_playPending || (m_voice && m_voice->playing()); }

double AudioSource::time() const { return m_voice ? m_voice->time() : 0.0; }

// The voice must not be null. m_buffers has to be set before applyClip(), which looks the clip up
// there.
void AudioSource::attachVoice(std::unique_ptr<Voice> voice, std::shared_ptr<ClipBuffers> buffers) {
    m_voice = std::move(voice);
    m_buffers = std::move(buffers);
    m_voice->setLooping(m_loop);
    m_voice->setVolume(m_volume);
    m_voice->setPitch(m_pitch);
    applyPlacement();
    applyClip();
}

void AudioSource::syncWithObject(bool activeInHierarchy, float lowPassCutoffHz) {
    if (!m_voice) return;
    if (!activeInHierarchy) {
        m_voice->stop();
        m_playPending = false;
        // Rearms playOnAwake, so the next active frame starts the clip again. A Play() still
        // pending at deactivation is lost.
        m_awaitingActivation = true;
        return;
    }
    m_voice->setLowPassCutoff(lowPassCutoffHz);
    // The object may have moved since the last frame; a voice that isn't spatial needs no
    // position.
    if (m_spatial) applyPlacement();
    if (m_awaitingActivation) {
        m_awaitingActivation = false;
        if (playOnAwake) m_playPending = m_clip != nullptr;
    }
    if (m_clip && !m_voice->buffer()) {
        // Still being made: ask again (it may be needed first now), and take
        // the buffer once the samples are there.
        if (clipPending()) {
            // Only a source waiting to play asks for the samples; an idle one just waits.
            // Returning here keeps m_playPending set for the next frame.
            if (m_playPending) m_clip->want();
            return;
        }
        applyClip();
    }
    // Starting comes last, so the first sound already has this frame's cutoff, position and
    // buffer.
    if (m_playPending) {
        m_voice->play();
        m_playPending = false;
    }
}

bool AudioSource::clipPending() const { return m_clip && !m_clip->ready(); }

void AudioSource::applyClip() {
    if (!m_voice) return;
    m_voice->setBuffer(m_buffers && m_clip ? m_buffers->bufferFor(m_clip) : nullptr);
}

void AudioSource::applyPlacement() {
    if (!m_voice) return;
    m_voice->setSpatial(m_spatial);
    m_voice->setDistanceRange(m_minDistance, m_maxDistance);
    if (m_spatial) m_voice->setPosition(transform().position());
}

}  // namespace engine::audio
