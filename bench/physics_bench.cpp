// Cost of one physics step per car: our wheel colliders plus the world step,
// for 1, 10 and 100 chassis on a flat ground, against Bullet's own ray-cast
// vehicle with the same chassis, wheels and ground. Heap allocations inside
// the timed steps are counted (operator new and Bullet's allocator).
//
//   cmake -S . -B build/physics-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/physics-release --target physics_bench
//   build/physics-release/bench/physics_bench --benchmark_min_time=1

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"
#include "bench/bullet_reference_vehicles.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace {

using namespace engine::physics;

// --- Our fleet -------------------------------------------------------------

// The tests' chassis: 1200 kg, a 1.8 × 0.5 × 4.2 m box, four default wheels
// with the tyre stiffness of straight driving, 300 N·m on each rear wheel.
struct Chassis {
    Chassis(PhysicsWorld& world, const glm::vec3& position)
        : body(world, 1200.0f, Pose{position}), box(body, BoxShape{{0.9f, 0.25f, 2.1f}}, Pose{{0.0f, 0.15f, 0.0f}}) {
        FrictionCurve forward = kForwardFrictionShape;
        forward.stiffness = 3.6f;
        FrictionCurve sideways = kSidewaysFrictionShape;
        sideways.stiffness = 2.4f;
        for (int w = 0; w < 4; ++w) {
            const glm::vec3 pivot{w % 2 == 0 ? -0.8f : 0.8f, -0.2f, w < 2 ? 1.3f : -1.3f};
            wheels[w] = std::make_unique<WheelCollider>(body, Pose{pivot});
            wheels[w]->setForwardFriction(forward);
            wheels[w]->setSidewaysFriction(sideways);
        }
    }
    RigidBody body;
    Collider box;
    std::array<std::unique_ptr<WheelCollider>, 4> wheels;
};

class OurFleet {
public:
    explicit OurFleet(int count) {
        m_ground = std::make_unique<Collider>(m_world, BoxShape{{200.0f, 1.0f, 200.0f}}, Pose{{0.0f, -1.0f, 0.0f}});
        for (int i = 0; i < count; ++i) {
            m_cars.push_back(std::make_unique<Chassis>(
                m_world, glm::vec3{(i % 10 - 4.5f) * 6.0f, 0.8f, (i / 10 - 5.0f) * 30.0f}));
        }
        for (int i = 0; i < 50; ++i) step();  // settle on the springs
        for (auto& car : m_cars) {
            car->wheels[2]->setMotorTorque(300.0f);
            car->wheels[3]->setMotorTorque(300.0f);
        }
    }
    ~OurFleet() {
        m_cars.clear();
        m_ground.reset();
    }
    void step() { m_world.step(); }
    float meanForwardSpeed() const {
        float sum = 0.0f;
        for (const auto& car : m_cars) sum += car->body.velocity().z;
        return m_cars.empty() ? 0.0f : sum / static_cast<float>(m_cars.size());
    }

private:
    PhysicsWorld m_world;
    std::unique_ptr<Collider> m_ground;
    std::vector<std::unique_ptr<Chassis>> m_cars;
};

// --- Benchmarks --------------------------------------------------------------

// Both fleets start again every 5 s of driving, outside the timed steps, so
// that long runs measure cars in the same state rather than ever faster ones.
constexpr int kStepsPerRun = 250;

template <typename Fleet>
void driveFleet(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    auto fleet = std::make_unique<Fleet>(cars);
    int stepsThisRun = 0;
    float speedSum = 0.0f;
    int runs = 0;
    long allocations = 0;
    for (auto _ : state) {
        if (stepsThisRun == kStepsPerRun) {
            state.PauseTiming();
            speedSum += fleet->meanForwardSpeed();
            ++runs;
            fleet.reset();
            fleet = std::make_unique<Fleet>(cars);
            stepsThisRun = 0;
            state.ResumeTiming();
        }
        const long before = bench::heapAllocations();
        fleet->step();
        allocations += bench::heapAllocations() - before;
        ++stepsThisRun;
    }
    state.counters["cars"] = cars;
    state.counters["car_step"] = benchmark::Counter(static_cast<double>(cars),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (runs > 0) state.counters["speed_after_5s"] = speedSum / static_cast<float>(runs);
}

void BM_OurWheelCars(benchmark::State& state) { driveFleet<OurFleet>(state); }
void BM_BulletRaycastVehicles(benchmark::State& state) { driveFleet<bench::BulletVehicleFleet>(state); }

BENCHMARK(BM_OurWheelCars)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehicles)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then µs per car-step side by side and the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto cars = run.counters.find("cars");
            if (cars == run.counters.end()) continue;
            const double perCar = run.GetAdjustedRealTime() / cars->second.value;  // in the run's unit: µs
            const bool ours = run.benchmark_name().find("OurWheelCars") != std::string::npos;
            (ours ? m_ours : m_bullet)[static_cast<int>(cars->second.value)] = perCar;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\ncars  ours µs/car-step  Bullet ray-cast µs/car-step  ratio\n");
        for (const auto& [cars, ours] : m_ours) {
            const auto bullet = m_bullet.find(cars);
            if (bullet == m_bullet.end()) continue;
            std::printf("%4d  %18.2f  %27.2f  %5.2f\n", cars, ours, bullet->second, ours / bullet->second);
        }
    }

private:
    std::map<int, double> m_ours;
    std::map<int, double> m_bullet;
};

}  // namespace

int main(int argc, char** argv) {
    bench::countBulletAllocations(bench::noteAllocation);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
