#pragma once
// AudioListener: the ears of the scene, usually on the camera. The audio
// system places the device's listener at the first active, enabled one; with
// none, nothing is heard. The master volume is the engine's listener volume.

#include "engine/core/component.hpp"
#include "engine/core/type_builder.hpp"

namespace engine::audio {

class AudioListener final : public Reflected<AudioListener, Component> {
public:
    static constexpr const char* kTypeName = "AudioListener";
    static void reflect(TypeBuilder<AudioListener>& t);

    /// A disabled listener hears nothing (the game mutes this way).
    bool enabled = true;
};

}  // namespace engine::audio
