#include "content/audio/music_sequencer.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "content/audio/engine_sound.hpp"
#include "content/audio/music_tracks.hpp"
#include "content/audio/spectrum.hpp"

namespace content::audio {
namespace {

const music::TrackDesign& shortestTrack() {
    const music::TrackDesign* shortest = &musicTracks().front();
    for (const auto& t : musicTracks())
        if (music::trackLengthSeconds(t) < music::trackLengthSeconds(*shortest)) shortest = &t;
    return *shortest;
}

TEST(Music, RendersAStereoTrackOfItsLength) {
    const music::TrackDesign& design = shortestTrack();
    const Clip track = music::renderTrack(design);
    EXPECT_EQ(track.name, design.name);
    EXPECT_EQ(track.channels, 2);
    EXPECT_NEAR(track.lengthSeconds(), music::trackLengthSeconds(design), 0.01);

    // Mixed under the engine: in the band where an engine lives (its firing
    // partials from low revs up to the limiter, 100 Hz to 2 kHz), the music
    // carries at least 9 dB less power than an engine loop at full volume.
    // Both are measured over 3 s windows (the engine loop's length); the music
    // over several windows spread through the track.
    const Clip engine = generateEngineLoop(EngineKind::I4);
    const auto bandPower = [](const Clip& clip, double from) {
        return magnitudeSpectrum(monoSamples(clip, from, from + 2.9), clip.sampleRate).bandPower(100.0, 2000.0);
    };
    double music = 0.0;
    constexpr int kWindows = 8;
    for (int i = 0; i < kWindows; ++i) music += bandPower(track, 5.0 + 7.0 * i) / kWindows;
    const double ratioDb = 10.0 * std::log10(music / bandPower(engine, 0.0));
    EXPECT_LT(ratioDb, -9.0);
    EXPECT_GT(ratioDb, -40.0) << "the music is not silent in that band";
}

TEST(Music, RejectsPatternsOfTheWrongLength) {
    music::TrackDesign design = shortestTrack();
    design.bass = "R...";
    EXPECT_THROW(music::renderTrack(design), std::invalid_argument);
}

}  // namespace
}  // namespace content::audio
