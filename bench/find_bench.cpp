// Finding objects in City1 with 100 extra cars parked on the lot: by tag, by
// name, by type and the main camera, each a hit and a miss where a miss
// differs. What a find costs should follow what it finds, not the number of
// objects in the level. Run the release build pinned to one core, with the
// GPU side off:
//   GALLIUM_NOOP=1 taskset -c 3 build/release/bench/find_bench

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/parked_city.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/components/camera_component.hpp"

namespace {

constexpr int kExtraCars = 100;

/// Made once, on first use; closed before exit, while the GL driver is still loaded.
std::unique_ptr<bench::ParkedCity> g_city;

engine::Engine& city() {
    if (!g_city) g_city = std::make_unique<bench::ParkedCity>(kExtraCars);
    return g_city->engine();
}

void BM_FindWithTag(benchmark::State& state, const char* tag) {
    engine::Engine& e = city();
    for (auto _ : state) benchmark::DoNotOptimize(e.findWithTag(tag));
}
BENCHMARK_CAPTURE(BM_FindWithTag, player, "Player");
BENCHMARK_CAPTURE(BM_FindWithTag, main_camera, "MainCamera");
BENCHMARK_CAPTURE(BM_FindWithTag, missing, "NoSuchTag");

void BM_FindAllWithTag(benchmark::State& state, const char* tag) {
    engine::Engine& e = city();
    for (auto _ : state) benchmark::DoNotOptimize(e.findAllWithTag(tag));
}
BENCHMARK_CAPTURE(BM_FindAllWithTag, player, "Player");

void BM_FindByName(benchmark::State& state, bool present) {
    engine::Engine& e = city();
    // A parked car's name: one of many copies, which must give the first.
    const std::string name = present ? std::string("Kestrel(Clone)") : std::string("NoSuchObject");
    for (auto _ : state) benchmark::DoNotOptimize(e.find(name));
}
BENCHMARK_CAPTURE(BM_FindByName, parked_car, true);
BENCHMARK_CAPTURE(BM_FindByName, missing, false);

void BM_FindObjectOfType(benchmark::State& state, const char* typeName) {
    engine::Engine& e = city();
    const engine::TypeInfo* type = e.types().find(typeName);
    if (!type) {
        state.SkipWithError("no such type");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(e.findObjectOfType(*type));
}
BENCHMARK_CAPTURE(BM_FindObjectOfType, car, "Car");
BENCHMARK_CAPTURE(BM_FindObjectOfType, audio_listener, "AudioListener");

void BM_FindMainCamera(benchmark::State& state) {
    engine::Engine& e = city();
    for (auto _ : state) benchmark::DoNotOptimize(engine::render::findMainCamera(e));
}
BENCHMARK(BM_FindMainCamera);

}  // namespace

int main(int argc, char** argv) {
    engine::log::setConsoleLevel(engine::log::Level::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_city.reset();
    benchmark::Shutdown();
    return 0;
}
