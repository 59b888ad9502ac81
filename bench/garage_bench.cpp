// The garage drawing off-screen. Two figures:
//   - a frame with every group and panel shown at once: the behaviours (the
//     garage controller, the display car, the music), the interface, the
//     engine's other systems and the render submission; goal: the frame's
//     CPU under 3 ms;
//   - one car swap: the old car destroyed and a new one created from its
//     template (assembly, first-appearance keys, stored tuning); goal: under 30 ms.
//
//   GALLIUM_NOOP=1 build/release/bench/garage_bench

#include <chrono>

#include <benchmark/benchmark.h>

#include "apps/countersteer/game_app.hpp"
#include "apps/countersteer/presentation.hpp"
#include "bench/city_game.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/garage/menu_new.hpp"

namespace {

struct Garage {
    Garage() {
        engine::Engine& e = game.engine();
        for (int i = 0; i < 20; ++i) e.frame(0.02f);  // the car comes in, the tint clears
        menu = e.findObjectOfType<game::MenuNew>();
        if (!menu) throw std::runtime_error("the garage scene has no MenuNew");
    }
    /// Every mode at once, so that every group and panel is drawn.
    void showEverything() {
        for (bool* mode : {&menu->MainMenuMode, &menu->SelectionMode, &menu->TuningMode, &menu->SettingsMode,
                           &menu->TracksMode, &menu->EngineMode, &menu->SuspensionMode, &menu->ConsoleMode}) {
            *mode = true;
        }
        menu->CurrentPartName = "FrontBumper";
        menu->DayBonusMenu->setActive(true);
        for (int i = 0; i < 60; ++i) game.engine().frame(0.02f);  // the groups fade in
    }
    bench::CityGame garage{"menu"};
    app::GameApp& game = garage.game();
    game::MenuNew* menu = nullptr;
};

Garage& garage() {
    static Garage instance;
    return instance;
}

void BM_GarageFrameEverythingShown(benchmark::State& state) {
    Garage& g = garage();
    g.showEverything();
    engine::Engine& e = g.game.engine();
    engine::render::RenderSystem& render = g.game.renderSystem();
    const glm::ivec2 pixels = g.game.presentation()->window().pixelSize();
    engine::FrameTimings phases;
    e.setFrameTimings(&phases);
    double behaviours = 0.0, physics = 0.0, systems = 0.0, other = 0.0, submission = 0.0;
    for (auto _ : state) {
        e.frame(0.02f);
        render.render(pixels, &g.game.ui().drawList(), false);
        behaviours += phases.behavioursMs;
        physics += phases.systemStepsMs;
        systems += phases.systemFramesMs;
        other += phases.otherMs;
        submission += g.game.presentation()->renderer().lastFrameStats().cpuMilliseconds;
    }
    e.setFrameTimings(nullptr);
    const double n = static_cast<double>(state.iterations());
    state.counters["behaviours_ms"] = behaviours / n;
    state.counters["physics_ms"] = physics / n;
    state.counters["systems_frame_ms"] = systems / n;  // audio, interface layout and draw list, scene sync
    state.counters["engine_other_ms"] = other / n;
    state.counters["submission_ms"] = submission / n;
    state.counters["frame_cpu_ms"] = (behaviours + physics + systems + other + submission) / n;
}
BENCHMARK(BM_GarageFrameEverythingShown)->Unit(benchmark::kMillisecond);

void BM_GarageCarSwap(benchmark::State& state) {
    Garage& g = garage();
    engine::Engine& e = g.game.engine();
    engine::FrameTimings phases;
    double swapMs = 0.0;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& from = *g.menu->cars[next++ % g.menu->cars.size()];
        const auto t0 = std::chrono::steady_clock::now();
        if (engine::GameObject* old = e.findWithTag("Player")) e.destroy(*old);
        e.instantiate(from, engine::Vec3(0.0f, 0.12f, 0.0f), engine::kIdentity);
        e.runPendingStarts();
        swapMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // The old car goes at the end of the frame: count that part of the frame too.
        e.setFrameTimings(&phases);
        e.frame(0.02f);
        e.setFrameTimings(nullptr);
        swapMs += phases.otherMs;
    }
    state.counters["swap_ms"] = swapMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GarageCarSwap)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
