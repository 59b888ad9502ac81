#pragma once
// The instruments of the music sequencer. Each call renders one hit or note
// into a stereo mix at a given start sample; all of them are deterministic.

#include <cstddef>
#include <vector>

#include "content/audio/dsp.hpp"

namespace content::audio::music {

/// Constant-power pan gains for a position from -1 (left) to 1 (right).
struct Pan {
    explicit Pan(float position);
    float left, right;
};

struct StereoMix {
    std::vector<float> left, right;
    explicit StereoMix(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
    /// Adds `value` at frame `at` (ignored past the end).
    void add(std::size_t at, float value, const Pan& pan) {
        if (at >= left.size()) return;
        left[at] += value * pan.left;
        right[at] += value * pan.right;
    }
};

/// Frequency (Hz) of a MIDI note number (69 = A4 = 440 Hz).
double midiHz(double note);

void kick(StereoMix& mix, std::size_t at, float gain);
void snare(StereoMix& mix, std::size_t at, float gain, Rng& rng);
/// Closed hat when `open` is false (30 ms), open hat otherwise (180 ms).
void hat(StereoMix& mix, std::size_t at, float gain, bool open, Rng& rng);
/// Crash cymbal marking a section start (1.5 s).
void cymbal(StereoMix& mix, std::size_t at, float gain, Rng& rng);

/// Mono bass: saw through a low-pass whose cutoff (Hz) jumps up at the note
/// start and settles, then soft-clipped by `drive` (0 = clean).
void bassNote(StereoMix& mix, std::size_t at, double seconds, int midi, float gain, double cutoffHz, float drive);

/// One chord voice: two detuned saws, band-limited to `brightnessHz` and
/// high-passed at 250 Hz so the chords leave the engine's low band free.
/// Notes of a beat or longer swell in like a pad; shorter ones are stabs.
/// `echo` receives the same note at `echoGain` (an effect send).
void chordNote(StereoMix& mix, StereoMix& echo, std::size_t at, double seconds, int midi, float gain, float echoGain,
               double brightnessHz, float pan);

/// Plucked arpeggio note (square and triangle, 0.18 s decay).
void pluckNote(StereoMix& mix, StereoMix& echo, std::size_t at, int midi, float gain, float echoGain, float pan);

/// Ping-pong echo of `send` added to `mix`: delay in seconds, feedback 0..0.9.
void addEcho(StereoMix& mix, const StereoMix& send, double delaySeconds, float feedback, float level);

}  // namespace content::audio::music
