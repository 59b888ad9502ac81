#pragma once
// The audio device: buffers of PCM, voices that play them, and the listener.
// Two back-ends: OpenAL Soft for real output, and a null back-end for
// headless runs that plays nothing but keeps the same state (a voice plays,
// its time advances with its pitch, a one-shot stops when its buffer has
// played out), so game logic that asks "is it playing?" behaves the same.
//
// Frame: the engine's world frame (Y up, Z forward, X right, metres).
// Everything here is used from the main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/vec3.hpp>

namespace engine::audio {

enum class Backend { OpenAL, Null };

inline constexpr float kMinPitch = 0.05f;
inline constexpr float kMaxPitch = 3.0f;

/// PCM uploaded to the device. Shared by every voice that plays it.
class Buffer {
public:
    Buffer(std::string name, std::size_t frames, int channels, int sampleRate);
    virtual ~Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    const std::string& name() const { return m_name; }
    std::size_t frames() const { return m_frames; }
    int channels() const { return m_channels; }      ///< 1 or 2; only mono is placed in 3D
    int sampleRate() const { return m_sampleRate; }  ///< Hz
    double lengthSeconds() const { return static_cast<double>(m_frames) / m_sampleRate; }

private:
    std::string m_name;
    std::size_t m_frames;
    int m_channels;
    int m_sampleRate;
};

/// Where the listener is: position in metres, forward and up as directions.
struct ListenerPose {
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

/// One playing sound. Setters clamp to the documented ranges and ignore
/// non-finite values, so no input can put the back-end in a bad state.
class Voice {
public:
    virtual ~Voice() = default;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Stops the voice and sets what it plays (null: nothing).
    void setBuffer(std::shared_ptr<const Buffer> buffer);
    const std::shared_ptr<const Buffer>& buffer() const { return m_buffer; }

    void setLooping(bool looping);
    bool looping() const { return m_looping; }

    /// Playback rate, 1 = as recorded; clamped to kMinPitch..kMaxPitch.
    void setPitch(float pitch);
    float pitch() const { return m_pitch; }

    /// 0..1.
    void setVolume(float volume);
    float volume() const { return m_volume; }

    /// True: placed at position() in the world and attenuated with distance.
    /// False (default): plays at the listener's head, as for music and clicks.
    void setSpatial(bool spatial);
    bool spatial() const { return m_spatial; }
    void setPosition(const glm::vec3& position);
    const glm::vec3& position() const { return m_position; }

    /// Distance attenuation of a spatial voice: full volume up to
    /// `referenceMeters`, then falling as reference / distance, no further
    /// fall beyond `maxMeters`. Defaults 1 and 500.
    void setDistanceRange(float referenceMeters, float maxMeters);
    float referenceDistance() const { return m_referenceDistance; }
    float maxDistance() const { return m_maxDistance; }

    /// Low-pass cutoff in Hz (see low_pass.hpp), 22000 = open (default).
    void setLowPassCutoff(float cutoffHz);
    float lowPassCutoff() const { return m_lowPassCutoff; }

    /// Starts from the beginning of the buffer (restarts if already playing).
    /// Without a buffer nothing happens.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    /// Seconds into the buffer of the playing position (0 when stopped).
    virtual double time() const = 0;

protected:
    Voice() = default;
    virtual void applyBuffer() = 0;
    virtual void applyLooping() = 0;
    virtual void applyPitch() = 0;
    virtual void applyVolume() = 0;
    /// Spatial flag, position and distance range together.
    virtual void applyPlacement() = 0;
    virtual void applyLowPass() = 0;

private:
    std::shared_ptr<const Buffer> m_buffer;
    bool m_looping = false;
    float m_pitch = 1.0f;
    float m_volume = 1.0f;
    bool m_spatial = false;
    glm::vec3 m_position{0.0f, 0.0f, 0.0f};
    float m_referenceDistance = 1.0f;
    float m_maxDistance = 500.0f;
    float m_lowPassCutoff = 22000.0f;
};

class Device {
public:
    /// Opens the wanted back-end. If OpenAL cannot open an output device,
    /// logs a warning and returns the null back-end instead. Only one OpenAL
    /// device should exist at a time (OpenAL has one current context).
    static std::unique_ptr<Device> create(Backend wanted);

    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    virtual Backend backend() const = 0;

    /// Uploads interleaved 16-bit PCM (1 or 2 channels). Throws
    /// std::invalid_argument naming the buffer when the layout is wrong.
    virtual std::shared_ptr<const Buffer> createBuffer(std::string name, std::span<const std::int16_t> samples,
                                                       int channels, int sampleRate) = 0;

    /// A stopped voice with default settings. A voice may outlive its device
    /// (it then stays silent); buffers stay alive while a voice holds them.
    virtual std::unique_ptr<Voice> createVoice() = 0;

    /// Master volume (the listener's gain), 0..1.
    void setMasterVolume(float volume);
    float masterVolume() const { return m_masterVolume; }

    /// A disabled listener hears nothing; the master volume is kept.
    void setListenerEnabled(bool enabled);
    bool listenerEnabled() const { return m_listenerEnabled; }

    /// Ignored when a vector is not finite or forward/up is zero.
    void setListenerPose(const ListenerPose& pose);
    const ListenerPose& listenerPose() const { return m_pose; }

    /// Call once per frame with the real (unscaled) frame time in seconds.
    /// The null back-end advances its voices here; OpenAL mixes on its own
    /// thread and only reports errors.
    virtual void update(double dtSeconds) = 0;

protected:
    Device() = default;
    /// Listener gain to use: the master volume, or 0 while disabled.
    float effectiveListenerGain() const { return m_listenerEnabled ? m_masterVolume : 0.0f; }
    virtual void applyListenerGain() = 0;
    virtual void applyListenerPose() = 0;

private:
    float m_masterVolume = 1.0f;
    bool m_listenerEnabled = true;
    ListenerPose m_pose;
};

/// Throws std::invalid_argument (naming the buffer) unless the PCM layout is
/// usable: 1 or 2 channels, a rate of 1 kHz to 384 kHz, whole frames.
void validatePcm(const std::string& name, std::span<const std::int16_t> samples, int channels, int sampleRate);

}  // namespace engine::audio
