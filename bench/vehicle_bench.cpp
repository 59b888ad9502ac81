// Cost of one physics step per car with the full driving step: every car's
// Car behaviour (engine, tyres, steering, gearbox), its four wheel colliders
// and the world step, for 1, 10 and 100 cars on the proving ground at
// constant full throttle, against 100 of Bullet's own ray-cast vehicles (the
// physics benchmark's reference: same mass, wheels and ground). Each step is
// one frame of the engine's loop. Heap allocations inside the timed steps
// are counted (operator new and Bullet's allocator).
//
//   cmake -S . -B build/vehicle-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/vehicle-release --target vehicle_bench
//   build/vehicle-release/bench/vehicle_bench --benchmark_min_time=2
//
// The figures are per car-step (one frame of the engine, one physics step).
// allocs_per_step counts every heap allocation inside the timed steps;
// shifts_per_step counts the gear changes in them, since each gear change is
// a timed sequence (a coroutine) that the engine allocates.

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"
#include "bench/bullet_reference_vehicles.hpp"
#include "content/audio/sound_assets.hpp"
#include "content/cars/livery_textures.hpp"
#include "content/models/car_model_assets.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/components/render_types.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/props/register_types.hpp"
#include "game/shell/register_types.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/register_types.hpp"

namespace {

// --- Our cars --------------------------------------------------------------

/// The proving ground with `count` copies of the starter car in rows of ten,
/// 6 m apart, all in top form: settled, in gear, throttle held.
class CarFleet {
public:
    explicit CarFleet(int count) : m_store(engine::PrefsStore::inMemory()) {
        engine::EngineOptions options;
        options.contentDir = COUNTERSTEER_CONTENT_DIR;
        m_engine = std::make_unique<engine::Engine>(options);
        m_engine->setPrefs(m_store.get());
        engine::physics::PhysicsSystem::registerTypes(m_engine->types());
        engine::audio::AudioSystem::registerTypes(m_engine->types());
        engine::render::registerRenderTypes(m_engine->types());
        engine::render::registerRenderAssets(m_engine->assets());
        content::cars::registerLiveryTextures(m_engine->assets());
        content::models::registerCarModels(m_engine->assets());
        game::registerShellTypes(m_engine->types());
        game::registerPropTypes(m_engine->types());
        game::registerVehicleTypes(m_engine->types());
        content::audio::registerSoundAssets(m_engine->assets(),
                                            std::filesystem::temp_directory_path() / "countersteer-bench-sounds");
        m_physics = std::make_unique<engine::physics::PhysicsSystem>(*m_engine);
        m_engine->addSystem(*m_physics);
        m_engine->loadSceneNow("Proving");
        m_engine->frame(0.02f);  // the spawn point's car is the first of the fleet
        m_cars.push_back(m_engine->findWithTag("Player")->getComponent<game::Car>());
        for (int i = 1; i < count; ++i) {
            const engine::Vec3 at{static_cast<float>(i % 10 - 5) * 6.0f, 0.05f, -500.0f + static_cast<float>(i / 10) * 30.0f};
            engine::GameObject& car = m_engine->instantiate("cars/Kestrel", at, engine::kIdentity);
            m_cars.push_back(car.getComponent<game::Car>());
        }
        for (int i = 0; i < 25; ++i) m_engine->frame(0.02f);  // settled and in first gear
        for (game::Car* car : m_cars) {
            car->TouchGas = true;  // the keyboard routine leaves the throttle alone
            car->ThrottleValue = 1.0f;
        }
    }
    ~CarFleet() {
        m_engine->removeSystem(*m_physics);
        m_engine.reset();
    }

    void step() { m_engine->frame(0.02f); }

    /// Gears the fleet is in, summed: its change over a step counts the gear changes.
    long gearSum() const {
        long sum = 0;
        for (const game::Car* car : m_cars) sum += car->gear;
        return sum;
    }

    float meanForwardSpeed() const {
        float sum = 0.0f;
        for (const game::Car* car : m_cars) sum += car->localVel.z;
        return sum / static_cast<float>(m_cars.size());
    }

private:
    std::unique_ptr<engine::PrefsStore> m_store;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::physics::PhysicsSystem> m_physics;
    std::vector<game::Car*> m_cars;
};

// --- Benchmarks ------------------------------------------------------------

// Fleets start again every 5 s of driving, outside the timed steps, so that
// long runs measure cars in the same state rather than ever faster ones.
constexpr int kStepsPerRun = 250;

/// Gear changes completed in the last step; the reference has no gearbox.
template <typename Fleet>
long gearChanges(const Fleet&, long&) {
    return 0;
}
long gearChanges(const CarFleet& fleet, long& last) {
    const long now = fleet.gearSum();
    const long changes = now > last ? now - last : last - now;
    last = now;
    return changes;
}

template <typename Fleet>
void driveFleet(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    auto fleet = std::make_unique<Fleet>(cars);
    int stepsThisRun = 0;
    float speedSum = 0.0f;
    int runs = 0;
    long steps = 0;
    long shifts = 0;
    long gears = 0;
    long allocations = 0;
    for (auto _ : state) {
        if (stepsThisRun == kStepsPerRun) {
            state.PauseTiming();
            speedSum += fleet->meanForwardSpeed();
            ++runs;
            fleet.reset();
            fleet = std::make_unique<Fleet>(cars);
            stepsThisRun = 0;
            gearChanges(*fleet, gears);
            state.ResumeTiming();
        }
        const long before = bench::heapAllocations();
        fleet->step();
        allocations += bench::heapAllocations() - before;
        ++stepsThisRun;
        ++steps;
        shifts += gearChanges(*fleet, gears);
    }
    state.counters["cars"] = cars;
    const double stepCount = static_cast<double>(steps > 0 ? steps : 1);
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / stepCount;
    state.counters["shifts_per_step"] = static_cast<double>(shifts) / stepCount;
    if (runs > 0) state.counters["speed_after_5s"] = speedSum / static_cast<float>(runs);
}

void BM_Cars(benchmark::State& state) { driveFleet<CarFleet>(state); }
void BM_BulletRaycastVehicles(benchmark::State& state) { driveFleet<bench::BulletVehicleFleet>(state); }

BENCHMARK(BM_Cars)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehicles)->Arg(100)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then µs per car-step and the ratio to the reference.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto cars = run.counters.find("cars");
            if (cars == run.counters.end()) continue;
            const double perCar = run.GetAdjustedRealTime() / cars->second.value;  // µs, the run's unit
            if (run.benchmark_name().find("BulletRaycastVehicles") != std::string::npos) {
                m_reference = perCar;
            } else {
                m_ours[static_cast<int>(cars->second.value)] = perCar;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nBullet ray-cast vehicles (100): %.2f µs per car-step\n", m_reference);
        std::printf("cars  µs/car-step  ratio to the reference\n");
        for (const auto& [cars, ours] : m_ours) {
            std::printf("%4d  %11.2f  %5.2f\n", cars, ours, m_reference > 0.0 ? ours / m_reference : 0.0);
        }
    }

private:
    std::map<int, double> m_ours;
    double m_reference = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    bench::countBulletAllocations(bench::noteAllocation);
    engine::log::setConsoleLevel(engine::log::Level::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
