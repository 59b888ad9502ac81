// Rendering submission cost of a city frame: ~200 static buildings on a
// ground with kerbs, and 10 car-like meshes with their own paint. Counters
// report the frame's draw calls and triangles; goals are at most 150 draw
// calls and at most 2 ms of CPU for the submission.
//
// Runs off-screen (SDL's offscreen driver). BM_CityFrameSubmission times
// Renderer::render on the calling thread and waits for the GPU outside the
// timed region. On Mesa's llvmpipe that thread also runs the software GPU's
// vertex stage and the MSAA resolve, so for our own cost run it with
// GALLIUM_NOOP=1, which keeps Mesa's GL front end but drops the drawing.
// BM_CityFrameWithRasterisation/<quality level> is the whole frame, GPU
// included.
#include <cstdlib>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/window.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/procedural_texture.hpp"
#include "engine/render/renderer.hpp"

namespace {

using namespace engine::render;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBuildings = 200;
constexpr int kCars = 10;
constexpr float kBlock = 70.0f;   // metres between street centres
constexpr float kStreet = 14.0f;  // metres of road between blocks

// Each call makes a new material, so a caller can go on to change its textures or emission without
// touching another surface.
std::shared_ptr<Material> paint(glm::vec4 colour, float metallic, float smoothness) {
    auto material = std::make_shared<Material>();
    material->color = colour;
    material->metallic = metallic;
    material->smoothness = smoothness;
    return material;
}

// A car-shaped mesh: body from a side profile (sub-mesh 0), glass (1),
// tyres (2), rims (3), lamps (4).
std::shared_ptr<const Mesh> makeCar() {
    // Profile points are (z, y) in metres with the nose at +z, which is why the lamps below sit at
    // z = 2.22.
    Mesh car = extrudeSideProfile({{-2.2f, 0.3f}, {2.2f, 0.3f}, {2.25f, 0.75f}, {1.0f, 0.9f}, {0.3f, 1.3f},
                                   {-1.2f, 1.3f}, {-2.1f, 0.95f}},
                                  1.8f, {0.0f, 0.06f, 35.0f});
    Mesh glass = makeBevelledBox({1.6f, 0.35f, 1.3f}, 0.05f, 2);
    // The last argument of merge is the target sub-mesh. These numbers must stay in step with the
    // order of the car's material list in makeCity.
    merge(car, glass, glm::translate(glm::mat4(1.0f), {0.0f, 1.1f, -0.4f}), 1);
    const Mesh tyre = makeTyre({});
    const Mesh rim = makeCylinder({0.22f, 0.0f, 0.2f, 20});
    for (const glm::vec3 at : {glm::vec3(-0.8f, 0.33f, 1.4f), glm::vec3(0.8f, 0.33f, 1.4f),
                               glm::vec3(-0.8f, 0.33f, -1.35f), glm::vec3(0.8f, 0.33f, -1.35f)}) {
        merge(car, tyre, glm::translate(glm::mat4(1.0f), at), 2);
        merge(car, rim, glm::translate(glm::mat4(1.0f), at), 3);
    }
    for (const float x : {-0.6f, 0.6f}) {
        merge(car, makeBevelledBox({0.35f, 0.12f, 0.06f}, 0.02f, 1), glm::translate(glm::mat4(1.0f), {x, 0.75f, 2.22f}), 4);
    }
    return std::make_shared<Mesh>(std::move(car));
}

// The ids in cars come from scene.add on this same scene; runFrames uses them to move the cars,
// while everything else stays where makeCity put it.
struct CityScene {
    RenderScene scene;
    std::vector<InstanceId> cars;
    Camera camera;
};

std::unique_ptr<CityScene> makeCity() {
    auto city = std::make_unique<CityScene>();
    RenderScene& scene = city->scene;
    // The fixed seed repeats the same sizes and car colours on each run of a build, so timings can
    // be compared. Adding or moving a draw changes everything drawn after it.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    auto asphalt = paint({1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 0.2f);
    asphalt->mainTexture = makeTexture(asphaltTexture({}));
    asphalt->mainTextureScale = glm::vec2(200.0f);
    MeshInstance ground;
    ground.mesh = std::make_shared<Mesh>(makePlane({{2000.0f, 2000.0f}, {1, 1}, {1.0f, 1.0f}}));
    ground.materials.setAllShared({asphalt});
    ground.isStatic = true;
    ground.castShadows = false;
    scene.add(std::move(ground));

    std::vector<std::shared_ptr<Material>> facades;
    const glm::vec3 walls[] = {{0.62f, 0.60f, 0.56f}, {0.55f, 0.35f, 0.28f}, {0.45f, 0.5f, 0.55f},
                               {0.7f, 0.68f, 0.62f}, {0.38f, 0.40f, 0.44f}, {0.6f, 0.5f, 0.42f}};
    for (std::uint32_t i = 0; i < 6; ++i) {
        WindowGridSpec grid;
        grid.wallColour = walls[i];
        grid.seed = i + 1;
        WindowGridTextures textures = windowGridTexture(grid);
        auto facade = paint(glm::vec4(1.0f), 0.0f, 0.35f);
        facade->mainTexture = makeTexture(std::move(textures.albedo));
        facade->emissionMap = makeTexture(std::move(textures.emission));
        facade->mainTextureScale = {3.0f, 4.0f};
        facades.push_back(facade);
    }
    auto pavement = paint({0.62f, 0.61f, 0.58f, 1.0f}, 0.0f, 0.15f);
    const auto box = std::make_shared<Mesh>(makeBox(glm::vec3(1.0f)));
    const int perSide = 8;  // blocks along each axis
    for (int i = 0; i < kBuildings; ++i) {
        const int block = i % (perSide * perSide);
        // The 200 buildings go round the 64 blocks in turn: building 130 is block 130 % 64 = 2,
        // slot 130 / 64 = 2. Slots 0 to 2 fill on all blocks, and slot 3 only on the first 8.
        const int slot = i / (perSide * perSide);
        // Block centres run from (0 - 4) * 70 = -280 m to (7 - 4) * 70 = 210 m on both axes.
        const float blockX = (static_cast<float>(block % perSide) - perSide / 2.0f) * kBlock;
        const float blockZ = (static_cast<float>(block / perSide) - perSide / 2.0f) * kBlock;
        // A quarter of the block is a square lot of side (70 - 14) / 2 = 28 m.
        const float lot = (kBlock - kStreet) / 2.0f;
        // Sides take 0.7 to 0.95 of the lot, 19.6 to 26.6 m, so neighbours 28 m apart never touch.
        // Multiplying two draws makes low buildings common and towers near 58 m rare.
        const glm::vec3 size(lot * (0.7f + 0.25f * unit(random)), 8.0f + 50.0f * unit(random) * unit(random),
                             lot * (0.7f + 0.25f * unit(random)));
        // The low bit of slot picks the side in x and the next bit the side in z: slot 2 stands at
        // -14 m in x and +14 m in z from the block's centre. Half the height in y puts the base on
        // the ground.
        const glm::vec3 at(blockX + (slot % 2 ? lot * 0.5f : -lot * 0.5f), size.y * 0.5f,
                           blockZ + (slot / 2 % 2 ? lot * 0.5f : -lot * 0.5f));
        MeshInstance building;
        building.mesh = box;
        building.materials.setAllShared({facades[static_cast<std::size_t>(i) % facades.size()]});
        building.world = glm::scale(glm::translate(glm::mat4(1.0f), at), size);
        building.isStatic = true;
        scene.add(std::move(building));
        // Slot 0 comes up once per block, so each block gets a single 56 m kerb slab, with its
        // underside at y = 0.
        if (slot == 0) {
            MeshInstance kerb;
            kerb.mesh = box;
            kerb.materials.setAllShared({pavement});
            kerb.world = glm::scale(glm::translate(glm::mat4(1.0f), {blockX, 0.075f, blockZ}),
                                    {kBlock - kStreet, 0.15f, kBlock - kStreet});
            kerb.isStatic = true;
            scene.add(std::move(kerb));
        }
    }

    const auto carMesh = makeCar();
    auto glass = paint({0.05f, 0.07f, 0.09f, 0.6f}, 0.3f, 0.95f);
    auto rubber = paint({0.05f, 0.05f, 0.05f, 1.0f}, 0.0f, 0.25f);
    auto chrome = paint({0.8f, 0.8f, 0.82f, 1.0f}, 1.0f, 0.85f);
    auto lamp = paint({1.0f, 0.95f, 0.8f, 1.0f}, 0.0f, 0.6f);
    lamp->emissionColor = glm::vec3(1.5f);
    for (int i = 0; i < kCars; ++i) {
        MeshInstance car;
        car.mesh = carMesh;
        // The paint is a new material for each car, while the mesh and the other four materials
        // are shared by all. The list order is that of makeCar's sub-meshes: body, glass, tyres,
        // rims, lamps.
        car.materials.setAllShared({paint(glm::vec4(unit(random), unit(random), unit(random), 1.0f), 0.8f, 0.85f),
                                    glass, rubber, chrome, lamp});
        // x = -35 m is the middle of the street between the blocks centred at -70 and 0; cars
        // alternate between lanes 2 m to either side.
        car.world = glm::translate(glm::mat4(1.0f), {-kBlock * 0.5f + (i % 2 ? 2.0f : -2.0f), 0.0f, 8.0f * i});
        city->cars.push_back(scene.add(std::move(car)));
    }
    city->camera = Camera::lookingAt({-kBlock * 0.5f + 6.0f, 3.0f, -12.0f}, {-kBlock * 0.5f, 1.0f, 40.0f});
    city->camera.farClip = 1500.0f;
    return city;
}

// Members are destroyed in reverse order, so the city and the renderer go before the window. Keep
// window declared first.
struct Context {
    std::unique_ptr<engine::platform::Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<CityScene> city;
    std::string failure;
};

// Built on the first call and shared by all the benchmarks, so the city is generated once. An
// exception is kept as text in failure for runFrames to report, instead of ending the program.
Context& context() {
    static Context c = [] {
        Context made;
        // Must be set before the window is created; the final 1 overrides a driver already chosen
        // in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::platform::WindowSettings settings;
        settings.offscreen = true;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        try {
            made.window = std::make_unique<engine::platform::Window>(settings);
            made.renderer = std::make_unique<Renderer>(qualityLevel(2));
            made.city = makeCity();
        } catch (const std::exception& error) {
            made.failure = error.what();
        }
        return made;
    }();
    return c;
}

// state.range(0) is the quality level (0 Low .. 3 Ultra).
void runFrames(benchmark::State& state, bool includeGpu) {
    // Renders one frame per iteration with the cars moved along the street. includeGpu decides
    // whether the wait for the GPU counts in the measured time.
    Context& c = context();
    if (!c.window) {
        state.SkipWithError(("no OpenGL context: " + c.failure).c_str());
        return;
    }
    // The renderer outlives each benchmark, so the level is set on every run rather than left from
    // the one before.
    c.renderer->setQuality(qualityLevel(static_cast<int>(state.range(0))));
    CityScene& city = *c.city;
    // One warm-up frame uploads meshes and textures and builds the batches.
    c.renderer->render(city.scene, city.camera, c.window->pixelSize());
    // Waits for the warm-up's GPU work, which would otherwise run on into the first timed frames.
    glFinish();
    // Set COUNTERSTEER_RENDER_BENCH_CAPTURE to a PNG path to see the frame measured.
    if (const char* capture = std::getenv("COUNTERSTEER_RENDER_BENCH_CAPTURE")) savePng(c.renderer->captureFrame(), capture);
    float t = 0.0f;
    for (auto _ : state) {
        // Time advances by a fixed 0.016 s per iteration, not by the clock, so frame n shows the
        // same car positions however fast the machine is.
        t += 0.016f;
        for (std::size_t i = 0; i < city.cars.size(); ++i) {
            // Cars drive at 10 m/s from starts 8 m apart and wrap after 90 m: car 3 at t = 8 s is
            // at 24 + 80 = 104, so z = 14. This keeps them on the stretch ahead of the camera
            // however long the run.
            const float z = std::fmod(8.0f * static_cast<float>(i) + 10.0f * t, 90.0f);
            city.scene.setWorld(city.cars[i], glm::translate(glm::mat4(1.0f), {-kBlock * 0.5f + (i % 2 ? 2.0f : -2.0f), 0.0f, z}));
        }
        c.renderer->render(city.scene, city.camera, c.window->pixelSize());
        if (includeGpu) {
            glFinish();
        } else {
            // Draining the GPU each frame keeps queued work from piling up and stalling a later
            // render call inside the timed part.
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
    }
    // These figures describe the last frame rendered, not an average over the run.
    const FrameStats& stats = c.renderer->lastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draws"] = stats.shadowDrawCalls;
    state.counters["static_batches"] = stats.staticBatches;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    // Divides by 1024 * 1024, so 1048576 bytes show as 1.
    state.counters["texture_MB"] = static_cast<double>(stats.textureBytes) / (1024.0 * 1024.0);
}

void BM_CityFrameSubmission(benchmark::State& state) { runFrames(state, false); }
void BM_CityFrameWithRasterisation(benchmark::State& state) { runFrames(state, true); }

}  // namespace

// The argument is the quality level that runFrames reads from state.range(0).
BENCHMARK(BM_CityFrameSubmission)->Arg(2)->Unit(benchmark::kMillisecond);
// Real time is used because CPU time of the calling thread would leave out time spent waiting in
// glFinish for work done elsewhere.
BENCHMARK(BM_CityFrameWithRasterisation)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
