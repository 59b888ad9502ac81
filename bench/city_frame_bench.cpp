// A whole frame of City1 with the player's car and nine more: the CPU time
// of the engine's frame (behaviours, physics, audio, interface, scene sync)
// and of the render submission, and the frames' draw calls. The background
// traffic drives on while it runs, so the draw calls are given for the
// frame with the most (draw_calls) and on average (draw_calls_mean), with
// and without the traffic. Goals: at most 150 draw calls in any frame and
// 2 ms of CPU for the submission.
//
// Run the release build with GALLIUM_NOOP=1 to measure our own submission
// without llvmpipe's rasterising on the calling thread:
//   GALLIUM_NOOP=1 build/release/bench/city_frame_bench

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "apps/countersteer/game_app.hpp"
#include "bench/city_game.hpp"
#include "apps/countersteer/presentation.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

struct City {
    City() {
        engine::Engine& e = city.game().engine();
        const char* cars[] = {"cars/Kestrel", "cars/Brawler", "cars/Monsoon", "cars/Wren", "cars/Halcyon"};
        for (int i = 0; i < 9; ++i) {
            e.instantiate(cars[i % 5], {-30.0f + 7.0f * static_cast<float>(i), 0.6f, 40.0f}, engine::kIdentity);
        }
        for (int i = 0; i < 50; ++i) e.frame(0.02f);  // cars settle, assets load
    }
    bench::CityGame city;
    app::GameApp& game = city.game();
};

City& city() {
    static City instance;
    return instance;
}

void BM_City1Frame(benchmark::State& state) {
    City& c = city();
    engine::Engine& e = c.game.engine();
    e.activeScene().find("Traffic")->setActive(state.range(0) != 0);
    engine::render::RenderSystem& render = c.game.renderSystem();
    const glm::ivec2 pixels = c.game.presentation()->window().pixelSize();
    double engineMs = 0.0, renderMs = 0.0, drawCalls = 0.0, mostDrawCalls = 0.0;
    const auto& stats = c.game.presentation()->renderer().lastFrameStats();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        e.frame(0.02f);
        const auto t1 = std::chrono::steady_clock::now();
        render.render(pixels, &c.game.ui().drawList(), false);
        const auto t2 = std::chrono::steady_clock::now();
        engineMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        renderMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        drawCalls += stats.drawCalls;
        mostDrawCalls = std::max(mostDrawCalls, static_cast<double>(stats.drawCalls));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_frame_ms"] = engineMs / n;
    state.counters["render_ms"] = renderMs / n;
    state.counters["submission_ms"] = stats.cpuMilliseconds;
    state.counters["draw_calls"] = mostDrawCalls;
    state.counters["draw_calls_mean"] = drawCalls / n;
    state.counters["shadow_draws"] = stats.shadowDrawCalls;
    state.counters["static_batches"] = stats.staticBatches;
    state.counters["visible_instances"] = stats.visibleInstances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}
BENCHMARK(BM_City1Frame)->ArgName("traffic")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
