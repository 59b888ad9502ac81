/*
 * Holds the six tracks as data for the sequencer. designTracks fills the designs by position, and
 * musicTracks builds the list on its first call and returns that same list from then on. Every
 * section is 4 or 8 bars and every progression has four chords, so each section opens on the first
 * chord.
 */
#include "content/audio/music_tracks.hpp"

namespace content::audio {

using music::Chord;
using music::ChordQuality;
using music::Section;
using music::TrackDesign;

namespace {

// Values follow the field order of TrackDesign. Drum strings are kick, snare, closed hat, open
// hat; the next three are bass, chords, arpeggio; the four numbers are swing, chord brightness,
// bass cutoff, bass drive. Section flags are drums, bass, chords, arp. Two swapped strings or
// flags would still compile.
std::vector<TrackDesign> designTracks() {
    std::vector<TrackDesign> tracks;

    // 36 bars at 108 bpm last 36 * 4 * 60 / 108 = 80 s.
    tracks.push_back({
        "Neon Overpass", "night drive", 108.0, 57,  // A minor: i VI III VII
        {{0, ChordQuality::Minor}, {-4, ChordQuality::Major}, {3, ChordQuality::Major}, {-2, ChordQuality::Major}},
        {"x...x...x...x...", "....x.......x...", "..x...x...x...x.", "..............x."},
        "R-.R..R.R-.R..FO", "x---------------", "1358135813581358",
        0.0, 2400.0, 420.0, 0.6f,
        {{4, false, false, true, true}, {8, true, true, true, false}, {8, true, true, true, true},
         {4, false, false, true, true}, {8, true, true, true, true}, {4, true, false, true, false}},
        0xA11CEull});

    // The chords strike on the third sixteenth of each beat, together with the open hat and
    // between the kicks.
    tracks.push_back({
        "Sunline", "sunny", 122.0, 62,  // D major: I V vi IV
        {{0, ChordQuality::Major}, {-5, ChordQuality::Major}, {-3, ChordQuality::Minor}, {5, ChordQuality::Major}},
        {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "..x...x...x...x."},
        "R.O.R.O.R.O.R.O.", "..x-..x-..x-..x-", "1.2.3.5.3.2.1.2.",
        0.0, 4200.0, 600.0, 0.3f,
        {{4, true, false, true, false}, {8, true, true, true, false}, {8, true, true, true, true},
         {4, false, false, true, true}, {8, true, true, true, true}, {4, true, true, false, false}},
        0x50111ull});

    // The bass has no holds, so each note sounds for 0.9 of a step, about 0.105 s. The empty open
    // hat string silences that part.
    tracks.push_back({
        "Redline Riot", "aggressive", 128.0, 64,  // E minor: i i VI VII
        {{0, ChordQuality::Minor}, {0, ChordQuality::Minor}, {-4, ChordQuality::Major}, {-2, ChordQuality::Major}},
        {"x...x...x...x.x.", "....x..o....x..o", "xoxoxoxoxoxoxoxo", ""},
        "RRORRRORRRORRROF", "x..x..x...x..x..", "1.1.3.1.5.1.3.1.",
        0.0, 5000.0, 400.0, 1.2f,
        {{4, true, false, false, false}, {8, true, true, true, false}, {8, true, true, true, true},
         {4, false, true, true, false}, {8, true, true, true, true}, {4, true, true, false, false}},
        0x4ED11ull});

    // Swing reaches only the bass fifth on step 7, the one note on an odd step: a quarter of a
    // 0.15 s step makes it 37.5 ms late.
    tracks.push_back({
        "Low Tide", "chill", 100.0, 63,  // E-flat major sevenths: Imaj7 vi7 ii7 V7
        {{0, ChordQuality::Major7}, {-3, ChordQuality::Minor7}, {2, ChordQuality::Minor7}, {-5, ChordQuality::Dominant7}},
        {"x.........x.....", "........x.......", "x.x.x.x.x.x.x.x.", ""},
        "R-----.F..R---..", "x-------x-------", "..3...5...2...4.",
        0.25, 1800.0, 350.0, 0.0f,
        {{4, false, false, true, true}, {8, true, true, true, false}, {8, true, true, true, true},
         {4, false, false, true, true}, {8, true, true, true, true}, {4, true, false, true, false}},
        0x71DEull});

    // The last chord is major although the key is minor: its third, 60 - 5 + 4 = 59, lies a
    // semitone below the root and leads back to the first chord.
    tracks.push_back({
        "Apex Hunter", "determined", 118.0, 60,  // C minor: i VII VI V
        {{0, ChordQuality::Minor}, {-2, ChordQuality::Major}, {-4, ChordQuality::Major}, {-5, ChordQuality::Major}},
        {"x..x..x...x..x..", "....x.......x...", "..x...x...x...x.", "......x.......x."},
        "R..R..R...R..F.O", "x-.x-.x-..x-.x-.", "1235123512351235",
        0.0, 3200.0, 480.0, 1.2f,
        {{4, true, false, false, false}, {8, true, true, true, false}, {8, true, true, true, true},
         {4, false, true, true, true}, {8, true, true, true, true}, {4, true, false, true, false}},
        0xA9E5ull});

    // The opening section has 8 bars instead of 4, making 40 bars or about 85.7 s.
    tracks.push_back({
        "Harbor Lights", "wistful night", 112.0, 66,  // F-sharp minor: i iv VI v
        {{0, ChordQuality::Minor}, {-7, ChordQuality::Minor}, {-4, ChordQuality::Major}, {-5, ChordQuality::Minor}},
        {"x.......x.x.....", "....x.......x...", "x.xxx.xxx.xxx.xx", ""},
        "R---R---R---R.F.", "x-------x---x---", "1.2.3.2.5.3.2.3.",
        0.1, 2200.0, 400.0, 0.4f,
        {{8, false, false, true, true}, {8, true, true, true, false}, {8, true, true, true, true},
         {4, false, false, true, false}, {8, true, true, true, true}, {4, false, false, true, true}},
        0x4A4B0ull});

    return tracks;
}

}  // namespace

const std::vector<TrackDesign>& musicTracks() {
    // Built once and never changed, so references to its elements stay valid; the catalogue's
    // recipes capture such references.
    static const std::vector<TrackDesign> kTracks = designTracks();
    return kTracks;
}

}  // namespace content::audio
