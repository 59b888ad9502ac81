// Generating the car models: what the first load of a car costs (its
// meshes, then each livery), per car. Goal: under 50 ms for a whole car in
// a release build.
//
//   cmake --build --preset release --target car_models_bench && build/release/bench/car_models_bench
#include <benchmark/benchmark.h>

#include "content/models/car_design.hpp"
#include "content/models/car_liveries.hpp"
#include "content/models/car_model_set.hpp"

namespace {

using namespace content::models;

const CarDesign& design(const benchmark::State& state) { return carDesigns()[static_cast<std::size_t>(state.range(0))]; }

void CarMeshes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(buildCarModels(design(state)));
    state.SetLabel(design(state).name);
}
BENCHMARK(CarMeshes)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void CarLiveries(benchmark::State& state) {
    for (auto _ : state) {
        for (int n = 1; n <= 3; ++n) benchmark::DoNotOptimize(liveryImage(design(state), n));
    }
    state.SetLabel(design(state).name);
}
BENCHMARK(CarLiveries)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void SharedWheelsAndCockpitParts(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(buildSharedModels());
}
BENCHMARK(SharedWheelsAndCockpitParts)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
