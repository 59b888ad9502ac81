#pragma once
// A small step sequencer: a track is a tempo, a key, a chord progression,
// 16-step patterns for drums, bass, chords and arpeggio, and an arrangement
// of sections that switches those parts on and off.
//
// Pattern strings have one character per sixteenth note:
//   drums   'x' hit, 'o' soft hit, '.' nothing
//   bass    'R' root, 'O' root an octave up, 'F' fifth, 'T' third, '-' hold, '.' rest
//   chords  'x' strike the chord, '-' hold, '.' silence
//   arp     '1'..'4' chord tone (1 = root) an octave above the chords,
//           '5'..'8' the same tones another octave up, '.' rest

#include <cstdint>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "content/audio/clip.hpp"

namespace content::audio::music {

enum class ChordQuality { Major, Minor, Major7, Minor7, Dominant7, Sus2 };

struct Chord {
    int rootSemitones;  ///< above the key's root
    ChordQuality quality;
};

struct DrumPattern {
    std::string kick, snare, closedHat, openHat;
};

/// A stretch of bars and the parts that play in it.
struct Section {
    int bars;
    bool drums, bass, chords, arp;
};

struct TrackDesign {
    std::string name;  ///< shown to the player when the track starts
    std::string mood;
    double bpm;        ///< beats (quarter notes) per minute, 100–130
    int keyRootMidi;   ///< MIDI note of the key's root for the chords (60 = C4)
    std::vector<Chord> progression;  ///< one chord per bar, repeated
    DrumPattern drums;
    std::string bass, chordRhythm, arp;
    double swing;            ///< delay of every second sixteenth, fraction of a step (0..0.4)
    double chordBrightnessHz;
    double bassCutoffHz;
    float bassDrive;         ///< 0 = clean
    std::vector<Section> arrangement;
    std::uint64_t seed;
};

int totalBars(const TrackDesign& design);

/// Length of the rendered track (seconds): bars × 4 beats at the tempo.
double trackLengthSeconds(const TrackDesign& design);

/// Frames of the rendered track, known without rendering it.
std::size_t trackFrames(const TrackDesign& design);

/// Thrown by renderTrack when a stop was requested.
class RenderStopped : public std::runtime_error {
public:
    RenderStopped() : std::runtime_error("track rendering stopped") {}
};

/// Renders the whole track as a stereo clip named after the track. The mix
/// peaks at -26 dBFS with chords kept above 250 Hz, so an engine played over
/// it stays audible. Gives up with RenderStopped between bars once `stop`
/// is requested.
Clip renderTrack(const TrackDesign& design, std::stop_token stop = {});

}  // namespace content::audio::music
