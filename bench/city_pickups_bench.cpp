// A frame of City1 with the player's car and 10 cash pickups in view: the
// CPU time of the behaviours, of physics and of the rest of the engine's
// frame (audio, interface, render scene sync) from the engine's per-phase
// timings, and of the render submission. Goals: behaviours under 0.5 ms, the
// whole frame's CPU under 6 ms.
//
// Run the release build with GALLIUM_NOOP=1 to leave out llvmpipe's
// rasterising on the calling thread:
//   GALLIUM_NOOP=1 build/release/bench/city_pickups_bench

#include <chrono>

#include <benchmark/benchmark.h>

#include "apps/countersteer/game_app.hpp"
#include "bench/city_game.hpp"
#include "apps/countersteer/presentation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

constexpr int kPickups = 10;

struct City {
    City() {
        engine::Engine& e = city.game().engine();
        // Exactly ten, spread along the road ahead of the car, instead of the scatter's chance.
        for (const auto& root : e.activeScene().roots()) {
            if (root->name == "CashItem(Clone)") e.destroy(*root);
        }
        engine::GameObject* car = e.findWithTag("Player");
        const engine::Vec3 from = car ? car->transform().position() : engine::Vec3(0.0f);
        const engine::Vec3 ahead = car ? car->transform().forward() : engine::kForward;
        for (int i = 0; i < kPickups; ++i) {
            const float side = (i % 2 == 0) ? -2.0f : 2.0f;
            e.instantiate("props/CashItem", from + ahead * (12.0f + 6.0f * static_cast<float>(i)) +
                                                engine::Vec3(side, 0.4f, 0.0f),
                          engine::kIdentity);
        }
        for (int i = 0; i < 50; ++i) e.frame(0.02f);  // the car settles, assets load
    }
    bench::CityGame city;
    app::GameApp& game = city.game();
};

City& city() {
    static City instance;
    return instance;
}

void BM_City1FrameWithPickups(benchmark::State& state) {
    City& c = city();
    engine::Engine& e = c.game.engine();
    engine::render::RenderSystem& render = c.game.renderSystem();
    const glm::ivec2 pixels = c.game.presentation()->window().pixelSize();
    engine::FrameTimings phases, sum;
    e.setFrameTimings(&phases);
    double renderMs = 0.0;
    for (auto _ : state) {
        e.frame(0.02f);
        const auto t0 = std::chrono::steady_clock::now();
        render.render(pixels, &c.game.ui().drawList(), false);
        renderMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        sum += phases;
    }
    e.setFrameTimings(nullptr);
    const double n = static_cast<double>(state.iterations());
    const auto& stats = c.game.presentation()->renderer().lastFrameStats();
    state.counters["behaviours_ms"] = sum.behavioursMs / n;
    state.counters["physics_ms"] = sum.systemStepsMs / n;
    state.counters["systems_frame_ms"] = sum.systemFramesMs / n;
    state.counters["engine_other_ms"] = sum.otherMs / n;
    state.counters["render_ms"] = renderMs / n;
    state.counters["submission_ms"] = stats.cpuMilliseconds;
    state.counters["frame_cpu_ms"] = sum.totalMs() / n + stats.cpuMilliseconds;
    state.counters["draw_calls"] = stats.drawCalls;
    int pickups = 0;
    for (const auto& root : e.activeScene().roots()) pickups += root->name == "CashItem(Clone)" ? 1 : 0;
    state.counters["pickups"] = pickups;
}
BENCHMARK(BM_City1FrameWithPickups)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
