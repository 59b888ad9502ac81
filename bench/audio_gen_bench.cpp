// What it costs to make the game's sounds, and to find them again in the cache.
//
//   BM_EngineLoop/K        one engine loop, K = I4, I6, V8, Rotary (0..3)
//   BM_EffectsAndClicks    every effect and interface clip, once each
//   BM_MusicTrack          the shortest music track
//   BM_GenerateAllCold     the whole catalogue into an empty cache (parallel,
//                          wall time: what a player waits for on the first run)
//   BM_CacheWarm           a later start: every file present and checked

#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "content/audio/clip_cache.hpp"
#include "content/audio/engine_sound.hpp"
#include "content/audio/music_tracks.hpp"
#include "content/audio/sound_catalogue.hpp"

namespace {

namespace fs = std::filesystem;
namespace audio = content::audio;

fs::path benchFolder(const char* purpose) {
    const fs::path dir = fs::temp_directory_path() / (std::string("countersteer-sound-bench-") + purpose + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

void BM_EngineLoop(benchmark::State& state) {
    const audio::EngineKind kind = audio::kEngineKinds[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(audio::engineKindName(kind)));
    for (auto _ : state) benchmark::DoNotOptimize(audio::generateEngineLoop(kind));
}
BENCHMARK(BM_EngineLoop)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_EffectsAndClicks(benchmark::State& state) {
    std::vector<audio::ClipRecipe> effects;
    for (audio::ClipRecipe& r : audio::soundCatalogue()) {
        bool music = false;
        for (const std::string& name : audio::musicTrackNames()) music = music || name == r.name;
        if (!music && !r.name.starts_with("Engine_")) effects.push_back(std::move(r));
    }
    for (auto _ : state)
        for (const audio::ClipRecipe& r : effects) benchmark::DoNotOptimize(r.generate());
    state.counters["clips"] = static_cast<double>(effects.size());
}
BENCHMARK(BM_EffectsAndClicks)->Unit(benchmark::kMillisecond);

void BM_MusicTrack(benchmark::State& state) {
    const audio::music::TrackDesign* shortest = &audio::musicTracks().front();
    for (const auto& t : audio::musicTracks())
        if (audio::music::trackLengthSeconds(t) < audio::music::trackLengthSeconds(*shortest)) shortest = &t;
    state.SetLabel(shortest->name);
    for (auto _ : state) benchmark::DoNotOptimize(audio::music::renderTrack(*shortest));
    state.counters["audio_s"] = audio::music::trackLengthSeconds(*shortest);
}
BENCHMARK(BM_MusicTrack)->Unit(benchmark::kMillisecond);

void BM_GenerateAllCold(benchmark::State& state) {
    const fs::path dir = benchFolder("cold");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
        benchmark::DoNotOptimize(audio::generateAll(dir));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_GenerateAllCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// What a start waits for: the short clips' files checked. The music is read
// in the background (bench/cold_start measures the whole start).
void BM_CacheWarm(benchmark::State& state) {
    const fs::path dir = benchFolder("warm");
    const std::vector<audio::ClipRecipe> clips = audio::soundCatalogue();
    audio::ensureClips(dir, clips);
    for (auto _ : state) benchmark::DoNotOptimize(audio::ensureClips(dir, clips));
    fs::remove_all(dir);
}
BENCHMARK(BM_CacheWarm)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
