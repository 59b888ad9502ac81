// The tracks with the player's car: the CPU time of a whole frame (the
// engine's frame and the render submission) and its draw calls, per level.
// Goals, as City1's: under 6 ms of frame CPU and at most 150 draw calls.
// Then one driving step of the race strip's opponent, replaying its drive,
// against the player's car's step, with the heap allocations inside them
// (goal: none for the opponent's playback).
//
//   GALLIUM_NOOP=1 build/release/bench/tracks_bench

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "apps/countersteer/presentation.hpp"
#include "bench/allocation_counter.hpp"
#include "bench/city_game.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/road/race.hpp"
#include "game/vehicle/car.hpp"

namespace {

/// One game for every level, kept between benchmarks; a level opens when
/// first asked for and settles for a second.
app::GameApp& level(const std::string& scene) {
    // Made in the static's own initialisation, so that it is torn down before
    // the engine's registries that its construction brought up.
    static const std::unique_ptr<bench::CityGame> game = std::make_unique<bench::CityGame>(scene);
    static std::string open;  // the first level opens again below, to settle like the others
    if (open != scene) {
        engine::Engine& e = game->game().engine();
        e.loadSceneNow(scene);
        e.runPendingStarts();
        for (int i = 0; i < 50; ++i) e.frame(0.02f);
        open = scene;
    }
    return game->game();
}

void BM_TrackFrame(benchmark::State& state, const std::string& scene) {
    app::GameApp& game = level(scene);
    engine::Engine& e = game.engine();
    engine::render::RenderSystem& render = game.renderSystem();
    const glm::ivec2 pixels = game.presentation()->window().pixelSize();
    double engineMs = 0.0, renderMs = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        e.frame(0.02f);
        const auto t1 = std::chrono::steady_clock::now();
        render.render(pixels, &game.ui().drawList(), false);
        const auto t2 = std::chrono::steady_clock::now();
        engineMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        renderMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    const auto& stats = game.presentation()->renderer().lastFrameStats();
    state.counters["frame_cpu_ms"] = (engineMs + renderMs) / n;
    state.counters["engine_frame_ms"] = engineMs / n;
    state.counters["submission_ms"] = stats.cpuMilliseconds;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}
BENCHMARK_CAPTURE(BM_TrackFrame, MountainPass, std::string("MountainPass"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrackFrame, SnowCourse, std::string("SnowCourse"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrackFrame, NightHarbour, std::string("NightHarbour"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrackFrame, RaceStrip, std::string("RaceStrip"))->Unit(benchmark::kMillisecond);

/// One car's driving step on the race strip, the world held still between
/// steps: the opponent (`bot` true) or the player's car.
void BM_RaceCarStep(benchmark::State& state, bool bot) {
    game::Race* race = level("RaceStrip").engine().findObjectOfType<game::Race>();
    if (!race || !race->player || !race->bot) {
        state.SkipWithError("the race strip made no cars");
        return;
    }
    game::Car& car = *(bot ? race->bot : race->player)->getComponent<game::Car>();
    const long before = bench::heapAllocations();
    for (auto _ : state) car.fixedUpdate();
    state.counters["allocs_per_step"] =
        static_cast<double>(bench::heapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_RaceCarStep, Opponent, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RaceCarStep, Player, false)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
