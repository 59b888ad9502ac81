#include "engine/audio/openal_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/efx.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/low_pass.hpp"
#include "engine/audio/voice_fades.hpp"
#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

class OpenAlVoice;

/// A source taken from a voice that was stopped, restarted or destroyed while
/// it sounded. OpenAL Soft 1.19 cuts a stopped source mid-wave (a click), but
/// it ramps a gain change across one mix update; so the source's gain goes to
/// 0 and the source is deleted once the mixer has had time to follow.
struct RetiredSource {
    ALuint source = 0;
    ALuint filter = 0;
    /// The mixer runs on the wall clock, so the fade does too.
    std::chrono::steady_clock::time_point retiredAt;
};

constexpr auto kFadeOut = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
    std::chrono::duration<double>(kFadeOutSeconds));

void deleteSource(ALuint source, ALuint filter) {
    if (source != 0) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    if (filter != 0) alDeleteFilters(1, &filter);
}

/// The device and its context. Shared by buffers and voices so that the
/// context outlives everything created in it.
struct Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool efx = false;  ///< the low-pass filter needs ALC_EXT_EFX
    std::vector<OpenAlVoice*> voices;      ///< alive, for their fade-in
    std::vector<RetiredSource> retired;    ///< fading out

    ~Context() {
        // Sources retired just now (the whole scene going at exit) still
        // need the mixer to take them down to 0 before they are cut.
        if (!retired.empty()) std::this_thread::sleep_until(retired.back().retiredAt + kFadeOut);
        for (const RetiredSource& r : retired) deleteSource(r.source, r.filter);
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    /// Deletes the retired sources whose fade has run out.
    void deleteFadedSources() {
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(retired, [now](const RetiredSource& r) {
            if (now < r.retiredAt + kFadeOut) return false;
            deleteSource(r.source, r.filter);
            return true;
        });
    }
};

/// Our world frame is left-handed (Z forward); OpenAL's is right-handed
/// (-Z forward), so Z flips on the way in.
void toOpenAl(const glm::vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // (1, 2, 3) becomes (1, 2, -3), for positions and directions alike, so the default forward (0,
    // 0, 1) becomes OpenAL's own (0, 0, -1).
    out[2] = -v.z;
}

/// Reads and clears OpenAL's error flag; logs what failed.
bool checkError(const char* what) {
    // OpenAL keeps an error until it is read, so this may report any call since the last read, not
    // just the latest.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    engine::log::warning("audio: OpenAL error 0x{:x} in {}", static_cast<unsigned>(error), what);
    return false;
}

class OpenAlBuffer final : public Buffer {
public:
    // Needs a layout that passed validatePcm, because the base initialiser divides by channels. A
    // failed creation does not throw; it leaves a buffer that voices cannot play.
    OpenAlBuffer(std::shared_ptr<Context> context, std::string name, std::span<const std::int16_t> samples, int channels,
                 int sampleRate)
        : Buffer(std::move(name), samples.size() / static_cast<std::size_t>(channels), channels, sampleRate),
          m_context(std::move(context)) {
        // Discards an older error so that the check below speaks for alGenBuffers alone.
        alGetError();
        alGenBuffers(1, &m_id);
        if (!checkError("alGenBuffers")) {
            m_id = 0;
            return;
        }
        // OpenAL copies the samples, so the span need not outlive the constructor. The size is in
        // bytes: 100 stereo frames are 400.
        alBufferData(m_id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), sampleRate);
        checkError("alBufferData");
    }
    // The body runs before m_context is released, so the context still exists when the id is
    // deleted.
    ~OpenAlBuffer() override {
        if (m_id != 0) alDeleteBuffers(1, &m_id);
    }
    ALuint id() const { return m_id; }

private:
    std::shared_ptr<Context> m_context;
    ALuint m_id = 0;
};

class OpenAlVoice final : public Voice {
public:
    explicit OpenAlVoice(std::shared_ptr<Context> context) : m_context(std::move(context)) {
        m_context->voices.push_back(this);
        openSource();
    }
    ~OpenAlVoice() override {
        std::erase(m_context->voices, this);
        retireSource();
    }

    void play() override {
        if (m_source == 0 || m_bufferId == 0) return;
        // Restarting a sounding voice jumps mid-wave; let the old sound fade
        // under the new start instead.
        if (playing()) replaceSource();
        if (m_source == 0) return;  // no source left for it: silent
        // One-shots start at zero; a loop starts wherever its wave is, so it
        // fades in.
        m_fadeIn = looping() ? 0.0 : kFadeInSeconds;
        applyVolume();
        alSourcePlay(m_source);
    }
    void stop() override {
        if (playing()) replaceSource();
    }
    bool playing() const override {
        if (m_source == 0) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    double time() const override {
        if (!playing()) return 0.0;
        ALfloat seconds = 0.0f;
        alGetSourcef(m_source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    /// Moves the fade-in on by `dt` seconds.
    void advance(double dt) {
        if (m_fadeIn >= kFadeInSeconds) return;
        m_fadeIn += dt;
        applyVolume();
    }

protected:
    void applyBuffer() override {
        const auto* own = dynamic_cast<const OpenAlBuffer*>(buffer().get());
        if (buffer() && !own)
            engine::log::error("audio: buffer '{}' belongs to another audio device; the voice stays silent", buffer()->name());
        m_bufferId = own ? own->id() : 0;
        if (m_source != 0) alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_bufferId));
    }
    void applyLooping() override {
        if (m_source != 0) alSourcei(m_source, AL_LOOPING, looping() ? AL_TRUE : AL_FALSE);
    }
    void applyPitch() override {
        if (m_source != 0) alSourcef(m_source, AL_PITCH, pitch());
    }
    void applyVolume() override {
        if (m_source != 0) alSourcef(m_source, AL_GAIN, volume() * fadeInGain(m_fadeIn));
    }
    void applyPlacement() override {
        if (m_source == 0) return;
        ALfloat at[3];
        toOpenAl(spatial() ? position() : glm::vec3(0.0f), at);
        alSourcei(m_source, AL_SOURCE_RELATIVE, spatial() ? AL_FALSE : AL_TRUE);
        alSourcefv(m_source, AL_POSITION, at);
        alSourcef(m_source, AL_REFERENCE_DISTANCE, referenceDistance());
        alSourcef(m_source, AL_MAX_DISTANCE, maxDistance());
    }
    void applyLowPass() override {
        if (m_source == 0 || m_filter == 0) return;
        alFilterf(m_filter, AL_LOWPASS_GAINHF, lowPassGainHf(lowPassCutoff()));
        // OpenAL copies a filter's settings when it is attached, so re-attach.
        alSourcei(m_source, AL_DIRECT_FILTER, static_cast<ALint>(m_filter));
    }

private:
    /// A fresh source (and filter) carrying every setting of the voice.
    void openSource() {
        alGetError();
        alGenSources(1, &m_source);
        if (!checkError("alGenSources (too many voices?)")) {
            m_source = 0;  // this voice stays silent
            return;
        }
        if (m_context->efx) {
            alGenFilters(1, &m_filter);
            if (checkError("alGenFilters")) {
                alFilteri(m_filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
                alFilterf(m_filter, AL_LOWPASS_GAIN, 1.0f);
            } else {
                m_filter = 0;
            }
        }
        applyBuffer();
        applyLooping();
        applyPitch();
        applyVolume();
        applyPlacement();
        applyLowPass();
    }

    /// Hands the source to the context to fade out: deleted at once when it
    /// is silent anyway.
    void retireSource() {
        if (m_source == 0) return;
        if (playing()) {
            alSourcef(m_source, AL_GAIN, 0.0f);
            m_context->retired.push_back({m_source, m_filter, std::chrono::steady_clock::now()});
        } else {
            deleteSource(m_source, m_filter);
        }
        m_source = 0;
        m_filter = 0;
    }

    void replaceSource() {
        retireSource();
        openSource();
    }

    std::shared_ptr<Context> m_context;
    ALuint m_source = 0;
    ALuint m_filter = 0;
    ALuint m_bufferId = 0;
    double m_fadeIn = kFadeInSeconds;  ///< s since a loop started; full gain from kFadeInSeconds
};

class OpenAlDevice final : public Device {
public:
    explicit OpenAlDevice(std::shared_ptr<Context> context) : m_context(std::move(context)) {
        // With a reference of 1 m and a maximum of 500 m, a source at 4 m plays at 1/4, and from
        // 500 m on it stays at 1/500. The setting belongs to the context, which must already be
        // current.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        applyListenerGain();
        applyListenerPose();
    }

    Backend backend() const override { return Backend::OpenAL; }

    std::shared_ptr<const Buffer> createBuffer(std::string name, std::span<const std::int16_t> samples, int channels,
                                               int sampleRate) override {
        validatePcm(name, samples, channels, sampleRate);
        return std::make_shared<OpenAlBuffer>(m_context, std::move(name), samples, channels, sampleRate);
    }

    std::unique_ptr<Voice> createVoice() override { return std::make_unique<OpenAlVoice>(m_context); }

    void update(double dtSeconds) override {
        if (std::isfinite(dtSeconds) && dtSeconds > 0.0)
            for (OpenAlVoice* voice : m_context->voices) voice->advance(dtSeconds);
        m_context->deleteFadedSources();
        checkError("the last frame's audio calls");
    }

protected:
    void applyListenerGain() override { alListenerf(AL_GAIN, effectiveListenerGain()); }
    void applyListenerPose() override {
        ALfloat position[3];
        toOpenAl(listenerPose().position, position);
        // AL_ORIENTATION expects six values, forward first and then up.
        ALfloat orientation[6];
        toOpenAl(listenerPose().forward, orientation);
        toOpenAl(listenerPose().up, orientation + 3);
        alListenerfv(AL_POSITION, position);
        alListenerfv(AL_ORIENTATION, orientation);
    }

private:
    std::shared_ptr<Context> m_context;
};

}  // namespace

std::unique_ptr<Device> openOpenAlDevice() {
    // Held by shared_ptr from the start, so each early return below also releases what was opened
    // so far.
    auto context = std::make_shared<Context>();
    context->device = alcOpenDevice(nullptr);
    if (!context->device) {
        engine::log::info("audio: OpenAL found no output device");
        return nullptr;
    }
    context->context = alcCreateContext(context->device, nullptr);
    // The context must be current before any al call, including those in the OpenAlDevice
    // constructor.
    if (!context->context || alcMakeContextCurrent(context->context) != ALC_TRUE) {
        engine::log::warning("audio: OpenAL could not create a context on '{}'",
                             alcGetString(context->device, ALC_DEVICE_SPECIFIER));
        return nullptr;
    }
    // This has to be known before the first voice is created, since voices decide on a filter in
    // their constructor.
    context->efx = alcIsExtensionPresent(context->device, "ALC_EXT_EFX") == ALC_TRUE;
    if (!context->efx) engine::log::warning("audio: OpenAL has no EFX extension; low-pass filters have no effect");
    engine::log::info("audio: OpenAL output on '{}'", alcGetString(context->device, ALC_DEVICE_SPECIFIER));
    return std::make_unique<OpenAlDevice>(std::move(context));
}

}  // namespace engine::audio
