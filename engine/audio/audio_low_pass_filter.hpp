#pragma once
// AudioLowPassFilter: muffles the AudioSource on the same object. The music
// player closes it to 800 Hz while the car stands and opens it to 22000 Hz
// (no filtering) when it moves. The cutoff's mapping onto the device is in
// low_pass.hpp.

#include "engine/core/component.hpp"
#include "engine/core/type_builder.hpp"

namespace engine::audio {

class AudioLowPassFilter final : public Reflected<AudioLowPassFilter, Component> {
public:
    static constexpr const char* kTypeName = "AudioLowPassFilter";
    static void reflect(TypeBuilder<AudioLowPassFilter>& t);

    /// Hz, 10..22000 (clamped when applied); 22000 = open.
    float cutoffFrequency = 5000.0f;
};

}  // namespace engine::audio
