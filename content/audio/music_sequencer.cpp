/*
 * Turns a track design into a finished stereo clip. renderTrack() checks the design, then has a
 * BarRenderer walk the arrangement bar by bar and step by step, adding notes to a dry mix and to
 * an echo send. The echo is added once the bars are done, and a last pass filters, clips, fades
 * and interleaves the result. Random generator and filters carry state along, so the order of hits
 * and samples affects the output. The length comes from trackFrames(), which callers can also use
 * before anything is rendered.
 */
#include "content/audio/music_sequencer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "content/audio/dsp.hpp"
#include "content/audio/music_instruments.hpp"

namespace content::audio::music {
namespace {

// Sixteenth notes in a bar of four beats; the step length (a quarter of a beat) and
// trackLengthSeconds() (four beats a bar) rest on the same metre.
constexpr int kStepsPerBar = 16;
constexpr double kTopHz = 7000.0;
// -26 dBFS: the music sits well under the engine loops (which peak at -9 dBFS),
// so that at the default volumes the engine leads it while the car drives.
constexpr float kPeak = 0.05f;

// Semitones above the chord root, lowest first. Each case has exactly four entries, with the
// octave (12) filling up the three-note chords, because chords() and arp() index four tones and
// bass() takes entry 1 as its third.
std::vector<int> chordIntervals(ChordQuality quality) {
    switch (quality) {
        case ChordQuality::Major: return {0, 4, 7, 12};
        case ChordQuality::Minor: return {0, 3, 7, 12};
        case ChordQuality::Major7: return {0, 4, 7, 11};
        case ChordQuality::Minor7: return {0, 3, 7, 10};
        case ChordQuality::Dominant7: return {0, 4, 7, 10};
        case ChordQuality::Sus2: return {0, 2, 7, 12};
    }
    return {0, 4, 7, 12};
}

// An empty pattern reads as rests throughout, which is how a design leaves a part out.
char stepAt(const std::string& pattern, int step) {
    return pattern.empty() ? '.' : pattern[static_cast<std::size_t>(step) % pattern.size()];
}

/// Steps a note starting at `step` lasts: itself plus the '-' that follow it.
int heldSteps(const std::string& pattern, int step) {
    // An 'x' at step 14 followed by '-' at 15 gives 2. Counting stops at the bar line, so a hold
    // never runs into the next bar.
    int steps = 1;
    while (step + steps < kStepsPerBar && stepAt(pattern, step + steps) == '-') ++steps;
    return steps;
}

// Empty passes as a silent part; any other length would repeat or be cut off within the bar.
void checkPattern(const TrackDesign& design, const std::string& pattern, const char* part) {
    if (!pattern.empty() && pattern.size() != kStepsPerBar)
        throw std::invalid_argument("track '" + design.name + "': " + part + " pattern must have 16 steps");
}

/// Renders one part-bar of every active instrument into the mixes.
class BarRenderer {
public:
    // Keeps references, so the design and both mixes must outlive the renderer. Seeding from the
    // design makes a track come out the same each time. At 120 bpm a step lasts 60 / 120 / 4 =
    // 0.125 s.
    BarRenderer(const TrackDesign& design, StereoMix& dry, StereoMix& echoSend)
        : m_design(design), m_dry(dry), m_send(echoSend), m_rng(design.seed),
          m_stepSeconds(60.0 / design.bpm / 4.0) {}

    void render(int bar, const Section& section, bool sectionStart) {
        // `bar` counts from the start of the track, so the progression runs on across sections:
        // with four chords, bar 6 takes index 2.
        const Chord chord = m_design.progression[static_cast<std::size_t>(bar) % m_design.progression.size()];
        const std::vector<int> intervals = chordIntervals(chord.quality);
        const int chordRoot = m_design.keyRootMidi + chord.rootSemitones;
        if (sectionStart && section.drums) cymbal(m_dry, stepStart(bar, 0), 0.25f, m_rng);
        for (int step = 0; step < kStepsPerBar; ++step) {
            const std::size_t at = stepStart(bar, step);
            if (section.drums) drums(step, at);
            if (section.bass) bass(step, at, chordRoot, intervals);
            if (section.chords) chords(step, at, chordRoot, intervals);
            if (section.arp) arp(step, at, chordRoot, intervals);
        }
    }

private:
    std::size_t stepStart(int bar, int step) const {
        // Only odd steps are delayed. At 120 bpm with swing 0.2, step 1 of bar 0 starts at 1.2 ×
        // 0.125 = 0.15 s instead of 0.125 s.
        const double swing = (step % 2 == 1) ? m_design.swing : 0.0;
        const double steps = static_cast<double>(bar * kStepsPerBar + step) + swing;
        // Worked out from the start of the track rather than by adding up steps, so rounding does
        // not build up over the bars.
        return static_cast<std::size_t>(steps * m_stepSeconds * kSampleRate);
    }

    static float hitGain(char c) { return c == 'x' ? 1.0f : (c == 'o' ? 0.45f : 0.0f); }

    // Snare and hats share m_rng with the cymbal, so reordering these calls can change the noise
    // of later hits.
    void drums(int step, std::size_t at) {
        const DrumPattern& d = m_design.drums;
        if (float g = hitGain(stepAt(d.kick, step)); g > 0.0f) kick(m_dry, at, 0.9f * g);
        if (float g = hitGain(stepAt(d.snare, step)); g > 0.0f) snare(m_dry, at, 0.45f * g, m_rng);
        if (float g = hitGain(stepAt(d.closedHat, step)); g > 0.0f) hat(m_dry, at, 0.22f * g, false, m_rng);
        if (float g = hitGain(stepAt(d.openHat, step)); g > 0.0f) hat(m_dry, at, 0.18f * g, true, m_rng);
    }

    void bass(int step, std::size_t at, int chordRoot, const std::vector<int>& intervals) {
        const char c = stepAt(m_design.bass, step);
        int offset = 0;
        switch (c) {
            case 'R': offset = 0; break;
            case 'O': offset = 12; break;
            case 'F': offset = 7; break;
            // The third follows the chord: 4 semitones for major, 3 for minor, and 2 for Sus2,
            // which has no third.
            case 'T': offset = intervals[1]; break;
            // Rests and holds start nothing; a hold is already counted in the length of the note
            // before it.
            default: return;
        }
        // The note ends a little early to separate it from the next: "R---" at 120 bpm lasts 4 ×
        // 0.125 × 0.9 = 0.45 s of its 0.5 s.
        const double seconds = heldSteps(m_design.bass, step) * m_stepSeconds * 0.9;
        // Two octaves below the chords: the bass sits around 40–110 Hz.
        bassNote(m_dry, at, seconds, chordRoot - 24 + offset, 0.3f, m_design.bassCutoffHz, m_design.bassDrive);
    }

    void chords(int step, std::size_t at, int chordRoot, const std::vector<int>& intervals) {
        if (stepAt(m_design.chordRhythm, step) != 'x') return;
        const double seconds = heldSteps(m_design.chordRhythm, step) * m_stepSeconds * 0.95;
        // One position per chord tone, so a chord of more than four tones would read past the end.
        constexpr std::array<float, 4> kPans = {-0.5f, 0.2f, -0.15f, 0.5f};
        for (std::size_t i = 0; i < intervals.size(); ++i) {
            const int note = chordRoot + intervals[i];
            chordNote(m_dry, m_send, at, seconds, note, 0.11f, 0.04f, m_design.chordBrightnessHz, kPans[i]);
        }
    }

    void arp(int step, std::size_t at, int chordRoot, const std::vector<int>& intervals) {
        const char c = stepAt(m_design.arp, step);
        if (c < '1' || c > '8') return;
        // The digit holds both tone and octave: '6' gives index 5 % 4 = 1 and 5 / 4 + 1 = 2
        // octaves, so over a minor chord on 60 it plays 60 + 3 + 24 = 87.
        const int index = (c - '1') % 4;
        const int octaves = (c - '1') / 4 + 1;
        const int note = chordRoot + intervals[static_cast<std::size_t>(index)] + 12 * octaves;
        // Two steps left, two steps right, so the arpeggio changes side every eighth note.
        const float pan = (step % 4 < 2) ? -0.3f : 0.3f;
        pluckNote(m_dry, m_send, at, note, 0.1f, 0.08f, pan);
    }

    const TrackDesign& m_design;
    StereoMix& m_dry;
    StereoMix& m_send;
    Rng m_rng;
    double m_stepSeconds;
};

}  // namespace

int totalBars(const TrackDesign& design) {
    int bars = 0;
    for (const Section& s : design.arrangement) bars += s.bars;
    return bars;
}

// 32 bars at 120 bpm last 32 × 4 × 60 / 120 = 64 s.
double trackLengthSeconds(const TrackDesign& design) { return totalBars(design) * 4.0 * 60.0 / design.bpm; }

// The music library announces clips with this length and rejects cached files that differ from it,
// so rendering must use the same figure.
std::size_t trackFrames(const TrackDesign& design) {
    return static_cast<std::size_t>(trackLengthSeconds(design) * kSampleRate);
}

Clip renderTrack(const TrackDesign& design, std::stop_token stop) {
    // Checked before any use: the tempo is a divisor in the length and step times, and the
    // progression's size is one in the chord lookup.
    if (design.bpm <= 0.0 || design.progression.empty() || totalBars(design) <= 0)
        throw std::invalid_argument("track '" + design.name + "' needs a tempo, chords and at least one bar");
    checkPattern(design, design.drums.kick, "kick");
    checkPattern(design, design.drums.snare, "snare");
    checkPattern(design, design.drums.closedHat, "closed hat");
    checkPattern(design, design.drums.openHat, "open hat");
    checkPattern(design, design.bass, "bass");
    checkPattern(design, design.chordRhythm, "chord");
    checkPattern(design, design.arp, "arp");

    const std::size_t frames = trackFrames(design);
    StereoMix dry(frames);
    StereoMix send(frames);
    BarRenderer renderer(design, dry, send);
    int bar = 0;
    for (const Section& section : design.arrangement)
        for (int i = 0; i < section.bars; ++i, ++bar) {
            // The last point at which a stop is noticed; once the final bar is rendered, the echo
            // and the output pass run to the end.
            if (stop.stop_requested()) throw RenderStopped();
            renderer.render(bar, section, i == 0);
        }
    // Dotted-eighth echo: three sixteenth steps.
    addEcho(dry, send, 3.0 * 60.0 / design.bpm / 4.0, 0.4f, 0.6f);

    std::vector<float> interleaved(frames * 2);
    // Each channel has its own filters because they remember past samples; a shared one would mix
    // left into right.
    Biquad rumbleLeft = Biquad::highPass(30.0, 0.707);
    Biquad rumbleRight = Biquad::highPass(30.0, 0.707);
    // Nothing above 7 kHz: under an engine the air up there is not heard,
    // and the hats' sizzle would jump from sample to sample like clicks.
    std::array<Biquad, 2> airLeft = {Biquad::lowPass(kTopHz, 0.707), Biquad::lowPass(kTopHz, 0.707)};
    // Copied while the left filters are still unused, so both channels start from the same silent
    // state.
    std::array<Biquad, 2> airRight = airLeft;
    // 5 ms in (the first kick would otherwise click), 2 s out.
    const std::size_t fadeIn = std::min(frames, static_cast<std::size_t>(0.005 * kSampleRate));
    // Capped at the track's length, which keeps the outro ramp from starting above 1 in a track
    // shorter than 2 s.
    const std::size_t fadeOut = std::min(frames, static_cast<std::size_t>(2.0 * kSampleRate));
    for (std::size_t n = 0; n < frames; ++n) {
        const float intro = n < fadeIn ? static_cast<float>(n) / static_cast<float>(fadeIn) : 1.0f;
        // Written as a sum because `frames - fadeOut` style comparisons on unsigned values are
        // easy to get wrong. The gain falls to 1 / fadeOut on the last frame.
        const float outro = n + fadeOut > frames ? static_cast<float>(frames - n) / static_cast<float>(fadeOut) : 1.0f;
        // Two second-order low-passes in a row fall off at about 24 dB an octave, twice as steeply
        // as one.
        const float left = airLeft[1].process(airLeft[0].process(rumbleLeft.process(dry.left[n])));
        const float right = airRight[1].process(airRight[0].process(rumbleRight.process(dry.right[n])));
        // The fades multiply the clipped signal, so they change its level but not how hard it is
        // clipped.
        interleaved[2 * n] = intro * outro * softClip(left, 1.2f);
        interleaved[2 * n + 1] = intro * outro * softClip(right, 1.2f);
    }
    return toClip(design.name, interleaved, 2, kPeak);
}

}  // namespace content::audio::music
