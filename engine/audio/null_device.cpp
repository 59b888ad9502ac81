/*
 * Simulates playback without output: a voice holds a playing flag and a time, and the time moves
 * forward only in the device's update. Voices enter themselves in a list shared with the device
 * and leave it when destroyed, so update reaches exactly the living ones.
 */
#include "engine/audio/null_device.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::audio {
namespace {

class NullVoice;

/// The voices alive on a null device; shared so a voice may outlive it.
struct NullVoiceList {
    std::vector<NullVoice*> voices;
};

class NullBuffer final : public Buffer {
public:
    using Buffer::Buffer;
};

class NullVoice final : public Voice {
public:
    // The raw pointer stays valid because voices cannot be copied and the destructor removes it.
    explicit NullVoice(std::shared_ptr<NullVoiceList> list) : m_list(std::move(list)) { m_list->voices.push_back(this); }
    ~NullVoice() override { std::erase(m_list->voices, this); }

    void play() override {
        m_time = 0.0;
        // Refusing a buffer of 0 frames also keeps advance from calling fmod with a zero length.
        m_playing = buffer() != nullptr && buffer()->frames() > 0;
    }
    void stop() override {
        m_playing = false;
        m_time = 0.0;
    }
    bool playing() const override { return m_playing; }
    double time() const override { return m_time; }

    /// Plays `dt` seconds of real time: the buffer advances by dt × pitch.
    void advance(double dt) {
        if (!m_playing) return;
        // The buffer cannot be null here: play requires one, and setBuffer stops the voice before
        // swapping it.
        const double length = buffer()->lengthSeconds();
        m_time += dt * pitch();
        if (m_time < length) return;
        // In a 2 s loop, a step of 0.5 s at pitch 2 from 1.5 s reaches 2.5 s and wraps to 0.5 s;
        // fmod also covers steps longer than the whole loop.
        if (looping())
            m_time = std::fmod(m_time, length);
        else
            stop();
    }

protected:
    // The hooks are empty because advance reads pitch and looping from the base, so changes count
    // from the next update.
    void applyBuffer() override {}
    void applyLooping() override {}
    void applyPitch() override {}
    void applyVolume() override {}
    void applyPlacement() override {}
    void applyLowPass() override {}

private:
    std::shared_ptr<NullVoiceList> m_list;
    bool m_playing = false;
    double m_time = 0.0;  ///< seconds into the buffer
};

class NullDevice final : public Device {
public:
    Backend backend() const override { return Backend::Null; }

    std::shared_ptr<const Buffer> createBuffer(std::string name, std::span<const std::int16_t> samples, int channels,
                                               int sampleRate) override {
        validatePcm(name, samples, channels, sampleRate);
        return std::make_shared<NullBuffer>(std::move(name), samples.size() / static_cast<std::size_t>(channels), channels,
                                            sampleRate);
    }

    std::unique_ptr<Voice> createVoice() override { return std::make_unique<NullVoice>(m_voices); }

    void update(double dtSeconds) override {
        // Zero, negative and non-finite steps are dropped, so time cannot run backwards or become
        // NaN.
        if (!std::isfinite(dtSeconds) || dtSeconds <= 0.0) return;
        for (NullVoice* voice : m_voices->voices) voice->advance(dtSeconds);
    }

protected:
    void applyListenerGain() override {}
    void applyListenerPose() override {}

private:
    std::shared_ptr<NullVoiceList> m_voices = std::make_shared<NullVoiceList>();
};

}  // namespace

std::unique_ptr<Device> createNullDevice() { return std::make_unique<NullDevice>(); }

}  // namespace engine::audio
