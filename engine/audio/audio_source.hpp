#pragma once
// AudioSource: plays a clip from a scene object. Its settings are scene-file
// fields; the audio system gives it a voice on the device and keeps the
// voice in step with the object (active state, world position, the object's
// AudioLowPassFilter).
//
// States: stopped --Play()--> playing --(one-shot played out | Stop() |
// object deactivated)--> stopped. A source with playOnAwake starts playing
// when its object is first active in a frame, and again each time the
// object is re-activated. Between Play() and the next audio frame the source
// already reports isPlaying.

#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/type_builder.hpp"

namespace engine::audio {

class Buffer;
class Voice;

/// How a source turns its clip into a device buffer (the audio system's cache).
class ClipBuffers {
public:
    virtual ~ClipBuffers() = default;
    /// Null for a null clip or one the device refused.
    virtual std::shared_ptr<const Buffer> bufferFor(const std::shared_ptr<AudioClip>& clip) = 0;
};

class AudioSource final : public Reflected<AudioSource, Component> {
public:
    static constexpr const char* kTypeName = "AudioSource";
    static void reflect(TypeBuilder<AudioSource>& t);

    AudioSource();
    ~AudioSource() override;

    /// Setting a clip stops the source.
    std::shared_ptr<AudioClip> clip() const { return m_clip; }
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    /// 0..1.
    float volume() const { return m_volume; }
    void setVolume(float volume);
    /// Playback rate, 0.05..3 (the engine sound's pitch is its engine speed).
    float pitch() const { return m_pitch; }
    void setPitch(float pitch);
    /// Placed in the world at the object (attenuated with distance) when set;
    /// otherwise heard at the listener's head, as music and interface sounds are.
    bool spatial() const { return m_spatial; }
    void setSpatial(bool spatial);
    /// Spatial attenuation: full volume within minDistance (m), falling as
    /// minDistance / distance, no further beyond maxDistance (m).
    float minDistance() const { return m_minDistance; }
    void setMinDistance(float meters);
    float maxDistance() const { return m_maxDistance; }
    void setMaxDistance(float meters);

    bool playOnAwake = true;

    /// From the start of the clip (restarts a playing source). A clip whose
    /// samples are still being made starts when they arrive; the source
    /// reports isPlaying meanwhile.
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Seconds into the clip (0 when stopped).
    double time() const;

    // --- for the audio system ---
    /// Gives the source its voice and pushes every setting onto it.
    void attachVoice(std::unique_ptr<Voice> voice, std::shared_ptr<ClipBuffers> buffers);
    Voice* voice() const { return m_voice.get(); }
    /// Called once per audio frame with the object's current state.
    void syncWithObject(bool activeInHierarchy, float lowPassCutoffHz);

private:
    /// The clip's samples are still being made.
    bool clipPending() const;
    void applyClip();
    void applyPlacement();

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_spatial = false;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;

    std::unique_ptr<Voice> m_voice;
    std::shared_ptr<ClipBuffers> m_buffers;
    /// Play() was called and no voice has started yet.
    bool m_playPending = false;
    /// The object has not been seen active since it was created or deactivated.
    bool m_awaitingActivation = true;
};

}  // namespace engine::audio
