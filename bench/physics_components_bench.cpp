// What the scene layer adds to a physics step: moving every collider and
// body between the scene's transforms and the world (pushScene before the
// step, pullBodies after), with 10 four-wheeled cars and 0, 1000 or 4000
// static boxes in a city-like hierarchy (blocks of 10 buildings), against the
// whole fixedStep (sync, wheels, world step, reports) and a whole engine frame.
//
//   cmake -S . -B build/physics-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/physics-release --target physics_components_bench
//   build/physics-release/bench/physics_components_bench

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/components/box_collider_component.hpp"
#include "engine/physics/components/physics_scene.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "engine/physics/components/wheel_collider_component.hpp"

namespace {

using namespace engine;
using namespace engine::physics;

constexpr int kCars = 10;
constexpr int kBuildingsPerBlock = 10;

struct City {
    explicit City(int buildings) : engine(EngineOptions{COUNTERSTEER_CONTENT_DIR, 1}), physics(engine) {
        engine.addSystem(physics);
        Scene& scene = engine.activeScene();
        GameObject& ground = scene.createObject("Ground");
        ground.transform().setPosition({0.0f, -1.0f, 0.0f});
        ground.addComponent<BoxColliderComponent>()->setSize({2000.0f, 2.0f, 2000.0f});

        for (int b = 0; b < buildings; ++b) {
            if (b % kBuildingsPerBlock == 0) {
                GameObject& block = scene.createObject("Block" + std::to_string(b / kBuildingsPerBlock));
                const int index = b / kBuildingsPerBlock;
                block.transform().setPosition({60.0f * static_cast<float>(index % 20) - 600.0f, 0.0f,
                                               60.0f * static_cast<float>(index / 20) - 600.0f});
                blocks = &block;
            }
            GameObject& house = scene.createObject("House", blocks);
            house.transform().setLocalPosition({5.0f * static_cast<float>(b % kBuildingsPerBlock), 5.0f, 30.0f});
            house.transform().setLocalScale({4.0f, 10.0f, 4.0f});
            house.addComponent<BoxColliderComponent>();
        }

        for (int c = 0; c < kCars; ++c) {
            GameObject& car = scene.createObject("Car");
            // Beside the city, at rest on their wheels (still simulated: a body with wheels never sleeps).
            car.transform().setPosition({700.0f + 4.0f * static_cast<float>(c), 0.6f, 0.0f});
            auto* body = car.addComponent<RigidBodyComponent>();
            body->setMass(1200.0f);
            auto* box = car.addComponent<BoxColliderComponent>();
            box->setCenter({0.0f, 0.15f, 0.0f});
            box->setSize({1.8f, 0.5f, 4.2f});
            for (const Vec3 pivot : {Vec3{-0.8f, -0.2f, 1.3f}, Vec3{0.8f, -0.2f, 1.3f}, Vec3{-0.8f, -0.2f, -1.3f},
                                     Vec3{0.8f, -0.2f, -1.3f}}) {
                GameObject& p = scene.createObject("Pivot", &car);
                p.transform().setLocalPosition(pivot);
                GameObject& w = scene.createObject("Collider", &p);
                w.addComponent<WheelColliderComponent>();
            }
        }
        // Settle on the wheels.
        for (int i = 0; i < 100; ++i) engine.frame(kFixedStep);
    }

    Engine engine;
    PhysicsSystem physics;
    GameObject* blocks = nullptr;
};

void BM_SceneSync(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    PhysicsScene& scene = *city.physics.scene();
    for (auto _ : state) {
        scene.pushScene();
        scene.pullBodies();
    }
    state.counters["colliders"] = static_cast<double>(scene.colliderCount());
}

void BM_FixedStep(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    for (auto _ : state) city.physics.fixedStep(city.engine);
    state.counters["colliders"] = static_cast<double>(city.physics.scene()->colliderCount());
}

// A whole engine frame of one physics step: the behaviours' passes see the
// colliders too, since they are behaviours (for their enable and activation
// callbacks).
void BM_EngineFrame(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    for (auto _ : state) city.engine.frame(kFixedStep);
}

BENCHMARK(BM_SceneSync)->Arg(0)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep)->Arg(0)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
