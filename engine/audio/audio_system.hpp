#pragma once
// The audio system: once per frame (after the game's updates) it gives new
// AudioSources their voices, keeps every source in step with its object,
// places the listener and applies the master volume, then lets the device
// advance (the null back-end's time runs on the real frame time, as real
// output does, so sounds keep playing while the game is paused).

#include <memory>

#include "engine/audio/audio_device.hpp"
#include "engine/core/engine_system.hpp"

namespace engine {
class TypeRegistry;
}

namespace engine::audio {

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<Device> device);
    ~AudioSystem() override;

    /// Adds AudioSource, AudioListener and AudioLowPassFilter to the registry.
    static void registerTypes(TypeRegistry& types);

    Device& device() { return *m_device; }

    void frame(Engine& engine) override;

private:
    class BufferCache;

    std::shared_ptr<Device> m_device;
    std::shared_ptr<BufferCache> m_buffers;
    bool m_warnedNoListener = false;
};

}  // namespace engine::audio
