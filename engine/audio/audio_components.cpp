/*
 * Exposes the listener's switch and the filter's cutoff to reflection as plain fields; the cutoff
 * is clamped only when applied.
 */
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_low_pass_filter.hpp"

namespace engine::audio {

void AudioListener::reflect(TypeBuilder<AudioListener>& t) { t.field("enabled", &AudioListener::enabled); }

void AudioLowPassFilter::reflect(TypeBuilder<AudioLowPassFilter>& t) {
    t.field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency);
}

}  // namespace engine::audio
