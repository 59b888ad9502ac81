/*
 * Drives a scene's sound from one per-frame pass. The pass gives each source without a voice a new
 * one together with the shared buffer cache, and passes on its object's active state and low-pass
 * cutoff. It then picks a single listener, sends its pose and the master volume to the device, and
 * runs the device's update last. The cache turns clips into device buffers on request and
 * remembers the result per clip.
 */
#include "engine/audio/audio_system.hpp"

#include <map>
#include <stdexcept>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_low_pass_filter.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/low_pass.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_order.hpp"
#include "engine/core/type_registry.hpp"

namespace engine::audio {

/// Each clip is uploaded once; sources share its buffer. Shared with the
/// sources, so it (and the device) lives as long as any of them.
class AudioSystem::BufferCache final : public ClipBuffers {
public:
    explicit BufferCache(std::shared_ptr<Device> device) : m_device(std::move(device)) {}

    std::shared_ptr<const Buffer> bufferFor(const std::shared_ptr<AudioClip>& clip) override {
        if (!clip) return nullptr;
        // Nothing is stored for a clip that isn't ready, so a later request gets past this check
        // once the samples have arrived.
        if (!clip->ready()) {
            clip->want();
            return nullptr;  // asked again once the samples are there
        }
        auto it = m_buffers.find(clip);
        if (it != m_buffers.end()) return it->second;
        std::shared_ptr<const Buffer> buffer;
        try {
            buffer = m_device->createBuffer(clip->name(), clip->samples(), clip->channels(), clip->sampleRate());
        } catch (const std::invalid_argument& e) {
            engine::log::error("audio: {}", e.what());
        }
        // A rejected clip is stored too, with a null buffer: later requests return that null from
        // the lookup, so the upload isn't retried and the error is logged once per clip.
        m_buffers.emplace(clip, buffer);
        return buffer;
    }

private:
    std::shared_ptr<Device> m_device;
    // Keyed by clip identity, not content. Holding the clip here keeps its address from being
    // reused by another clip, which would then find the wrong buffer.
    std::map<std::shared_ptr<AudioClip>, std::shared_ptr<const Buffer>> m_buffers;
};

// The cache copies m_device, so m_device must stay declared before m_buffers in the class; members
// initialise in declaration order.
AudioSystem::AudioSystem(std::unique_ptr<Device> device)
    : m_device(std::move(device)), m_buffers(std::make_shared<BufferCache>(m_device)) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::registerTypes(TypeRegistry& types) {
    types.add<AudioSource>();
    types.add<AudioListener>();
    types.add<AudioLowPassFilter>();
}

namespace {

/// The cutoff of the object's first AudioLowPassFilter; open without one.
float lowPassCutoffOf(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->type().isA(AudioLowPassFilter::staticType())) {
            return static_cast<const AudioLowPassFilter&>(*component).cutoffFrequency;
        }
    }
    // 22000 Hz lies above the 20000 Hz threshold from which a cutoff counts as open.
    return kMaxLowPassCutoffHz;
}

/// The enabled listener on an active object that comes first in scene order.
AudioListener* chooseListener(Engine& engine) {
    AudioListener* chosen = nullptr;
    for (Component* component : engine.componentsOfType(AudioListener::staticType())) {
        auto* listener = static_cast<AudioListener*>(component);
        if (!listener->enabled || !listener->gameObject().activeInHierarchy()) continue;
        // Keeps a running earliest, since the component list isn't relied on to be in scene order.
        if (!chosen || precedesInSceneOrder(engine, listener->gameObject(), chosen->gameObject())) chosen = listener;
    }
    return chosen;
}

}  // namespace

void AudioSystem::frame(Engine& engine) {
    // The sources themselves, not the scenes: this runs every frame.
    const std::vector<Component*>& sources = engine.componentsOfType(AudioSource::staticType());
    for (Component* component : sources) {
        auto* source = static_cast<AudioSource*>(component);
        if (!source->voice()) source->attachVoice(m_device->createVoice(), m_buffers);
        const GameObject& object = source->gameObject();
        // Runs for sources on inactive objects as well; they learn of the deactivation through the
        // first argument.
        source->syncWithObject(object.activeInHierarchy(), lowPassCutoffOf(object));
    }
    const bool anySource = !sources.empty();
    AudioListener* listener = chooseListener(engine);

    m_device->setListenerEnabled(listener != nullptr);
    m_device->setMasterVolume(engine.listenerVolume());
    if (listener) {
        const Transform& t = listener->transform();
        m_device->setListenerPose({t.position(), t.forward(), t.up()});
        // Re-arms the warning: losing the listener logs once, however many frames it lasts, and
        // losing it again after one was found logs once more.
        m_warnedNoListener = false;
    } else if (anySource && !m_warnedNoListener) {
        engine::log::warning("audio: the scene has sounds but no active AudioListener; nothing is heard");
        m_warnedNoListener = true;
    }
    m_device->update(engine.time().unscaledDeltaTime);
}

}  // namespace engine::audio
