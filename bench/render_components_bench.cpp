// What keeping the render scene in step with the engine's scenes costs per
// frame: RenderSystem::frame over a city-like hierarchy of 0, 1000 or 4000
// static buildings (blocks of 10) and 10 driving cars (a body, four wheels
// and two smoke emitters each), without drawing. Counters: heap allocations
// per frame (goal: 0 once nothing is added or changed) and instances.
//
//   cmake -S . -B build/render-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/render-release --target render_components_bench
//   build/render-release/bench/render_components_bench

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/particle_system_component.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/render/components/render_types.hpp"

namespace {

using namespace engine;
using namespace engine::render;

constexpr int kCars = 10;
constexpr int kBuildingsPerBlock = 10;

struct City {
    explicit City(int buildings) : engine(EngineOptions{COUNTERSTEER_CONTENT_DIR, 1}), system(engine) {
        registerRenderAssets(engine.assets());
        registerRenderTypes(engine.types());
        // Registered with the engine, yet step() calls system.frame() itself, so the timed loop
        // pays for this system alone and not for a whole engine frame.
        engine.addSystem(system);
        auto cube = std::static_pointer_cast<MeshAsset>(engine.assets().load("mesh", "models/primitives/cube"));
        auto cylinder = std::static_pointer_cast<MeshAsset>(engine.assets().load("mesh", "models/primitives/cylinder"));
        auto concrete = std::make_shared<Material>();
        auto paint = std::make_shared<Material>();
        Scene& scene = engine.activeScene();

        // Carries the current block from one pass to the next. The pass for b = 0 creates the
        // first one, so no house is ever parented to null.
        GameObject* block = nullptr;
        for (int b = 0; b < buildings; ++b) {
            if (b % kBuildingsPerBlock == 0) {
                const int index = b / kBuildingsPerBlock;
                // Blocks fill a grid 20 wide with 60 units between them. House 215 belongs to
                // block 21, made when b was 210: column 1, row 1, so x = z = 60 - 600 = -540. The
                // 4000-house city has 400 blocks and fills 20 rows.
                block = &scene.createObject("Block" + std::to_string(index));
                block->transform().setPosition({60.0f * static_cast<float>(index % 20) - 600.0f, 0.0f,
                                                60.0f * static_cast<float>(index / 20) - 600.0f});
            }
            GameObject& house = scene.createObject("House", block);
            // Relative to the block, so houses line up along x from 0 to 45: house 215 is number 5
            // in its block and sits at local x = 25.
            house.transform().setLocalPosition({5.0f * static_cast<float>(b % kBuildingsPerBlock), 5.0f, 30.0f});
            house.transform().setLocalScale({4.0f, 10.0f, 4.0f});
            auto* renderer = house.addComponent<MeshRenderer>();
            renderer->setMeshAsset(cube);
            renderer->setSharedMaterials({concrete});
            renderer->setStatic(true);
        }
        for (int c = 0; c < kCars; ++c) {
            GameObject& car = scene.createObject("Car" + std::to_string(c));
            car.transform().setPosition({4.0f * static_cast<float>(c), 0.6f, 0.0f});
            auto* body = car.addComponent<MeshRenderer>();
            body->setMeshAsset(cube);
            body->setSharedMaterials({paint});
            // Red rises from 0.0 for car 0 to 0.9 for car 9, so each car is given its own colour.
            body->material()->color = {0.1f * static_cast<float>(c), 0.2f, 0.8f, 1.0f};
            cars.push_back(&car);
            for (int w = 0; w < 4; ++w) {
                GameObject& wheel = scene.createObject("Wheel" + std::to_string(w), &car);
                // Odd wheels go to +x and even ones to -x; the first two sit at z = 1.3, the last
                // two at z = -1.3. Wheel 2 is therefore at (-0.8, -0.3, -1.3).
                wheel.transform().setLocalPosition({w % 2 ? 0.8f : -0.8f, -0.3f, w < 2 ? 1.3f : -1.3f});
                auto* renderer = wheel.addComponent<MeshRenderer>();
                renderer->setMeshAsset(cylinder);
                renderer->setSharedMaterials({concrete});
                wheels.push_back(&wheel);
                // Just wheels 2 and 3, the pair at negative z, smoke: 20 emitters over the ten
                // cars.
                if (w >= 2) wheel.addComponent<ParticleSystemComponent>()->setPreset("TyreSmoke");
            }
        }
        // Every instance made, the smoke pools at their full size.
        for (int i = 0; i < 300; ++i) step();
    }

    /// The cars drive and their wheels turn, as in play.
    void step() {
        // The constructor's 300 warm-up calls bring this to about 6 before any timing starts.
        t += 0.02f;
        for (GameObject* car : cars) car->transform().translate({0.0f, 0.0f, 0.2f});
        // Set outright from t rather than added to the last angle; each step turns a wheel by 0.02
        // * 600 = 12 degrees.
        for (GameObject* wheel : wheels) wheel->transform().setLocalEulerAngles({t * 600.0f, 0.0f, 0.0f});
        system.frame(engine);
    }

    // Must stay above system: members are built in this order and system's constructor takes the
    // engine. Destruction runs in reverse, so system goes while the engine still exists.
    Engine engine;
    RenderSystem system;
    // Plain pointers to objects created through the scene; step() uses them without a check, so
    // these objects must live as long as the City.
    std::vector<GameObject*> cars;
    std::vector<GameObject*> wheels;
    float t = 0.0f;
};

void BM_RenderSceneSync(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    // Read after the City is built and warmed up, so the setup's own allocations stay out of the
    // per-frame figure.
    const long before = bench::heapAllocations();
    long frames = 0;
    for (auto _ : state) {
        city.step();
        ++frames;
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(bench::heapAllocations() - before) / static_cast<double>(frames));
    state.counters["instances"] = static_cast<double>(city.system.scene().instanceCount());
}
// With Arg(0) just the cars remain, 50 mesh renderers in all, which gives a base to compare the
// static buildings against.
BENCHMARK(BM_RenderSceneSync)->Arg(0)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
