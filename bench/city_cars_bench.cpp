// A frame of City1 with the player's car and N more parked on the lot
// (the five templates in turn, engines running, no throttle): what the frame costs as the
// world fills with cars. Per N it reports the engine's whole frame, the
// systems' frame (audio, interface, render scene sync) apart from the
// behaviours and the physics steps, and at the end the cost each parked car
// adds to the engine's frame, against an empty lot. Each frame is one
// physics step, as in the vehicle benchmark, whose µs per car-step it is
// compared with. Goals at 100 cars: systems' frame under 1.5 ms, engine's
// frame under 3 ms, a car within 1.5x the vehicle benchmark's.
//
// Nothing is drawn: the cost of the submission is render_bench's. Run the
// release build pinned to one core, with the GPU side off:
//   GALLIUM_NOOP=1 taskset -c 3 build/release/bench/city_cars_bench

#include <cstdio>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include "apps/countersteer/game_app.hpp"
#include "bench/parked_city.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace {

/// One city at a time, kept while the benchmark is called again for the
/// same N; closed before exit, while the GL driver is still loaded.
std::unique_ptr<bench::ParkedCity> g_city;

bench::ParkedCity& cityWith(int extra) {
    if (!g_city || g_city->extra() != extra) {
        g_city.reset();
        g_city = std::make_unique<bench::ParkedCity>(extra);
    }
    return *g_city;
}

void BM_City1ParkedCars(benchmark::State& state) {
    const int extra = static_cast<int>(state.range(0));
    engine::Engine& e = cityWith(extra).engine();
    engine::FrameTimings phases, sum;
    e.setFrameTimings(&phases);
    for (auto _ : state) {
        e.frame(0.02f);
        sum += phases;
    }
    e.setFrameTimings(nullptr);
    const double n = static_cast<double>(state.iterations());
    state.counters["extra_cars"] = extra;
    state.counters["behaviours_ms"] = sum.behavioursMs / n;
    state.counters["physics_ms"] = sum.systemStepsMs / n;
    state.counters["systems_frame_ms"] = sum.systemFramesMs / n;
    state.counters["engine_other_ms"] = sum.otherMs / n;
    state.counters["engine_frame_ms"] = sum.totalMs() / n;
}
BENCHMARK(BM_City1ParkedCars)->Arg(0)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

// Prints the usual table, then what each parked car adds to the frame.
class PerCarReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto cars = run.counters.find("extra_cars");
            const auto frame = run.counters.find("engine_frame_ms");
            const auto systems = run.counters.find("systems_frame_ms");
            if (cars == run.counters.end() || frame == run.counters.end() || systems == run.counters.end()) continue;
            m_frames[static_cast<int>(cars->second.value)] = {frame->second.value, systems->second.value};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto empty = m_frames.find(0);
        if (empty == m_frames.end()) return;
        std::printf("\ncars  engine frame ms  systems' frame ms  µs per car (engine)  µs per car (systems)\n");
        for (const auto& [cars, figures] : m_frames) {
            if (cars == 0) continue;
            const double perCar = 1000.0 * (figures.engine - empty->second.engine) / cars;
            const double perCarSystems = 1000.0 * (figures.systems - empty->second.systems) / cars;
            std::printf("%4d  %15.3f  %17.3f  %19.2f  %20.2f\n", cars, figures.engine, figures.systems, perCar,
                        perCarSystems);
        }
    }

private:
    struct Figures {
        double engine;
        double systems;
    };
    std::map<int, Figures> m_frames;
};

}  // namespace

int main(int argc, char** argv) {
    engine::log::setConsoleLevel(engine::log::Level::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PerCarReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_city.reset();
    benchmark::Shutdown();
    return 0;
}
