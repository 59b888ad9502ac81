// Renders the generated cars off-screen for review: for each car a 3/4 front
// view and a side view in stock trim, 3/4 views with other body-kit variants
// and each livery, a close look at a wheel, the lights at night and the
// in-car view, plus an overview sheet <car>.png of four of them (the
// pictures in docs/screenshots/cars/).
//
//   countersteer_car_review <output folder> [car ...]
//
// The scene is put together from the generated meshes directly, placed as
// the car templates place them (wheels at their pivots, left wheels turned
// round), so what it shows is what the game shows.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/models/car_design.hpp"
#include "content/models/car_model_set.hpp"
#include "content/models/cockpit_model.hpp"
#include "engine/core/math.hpp"
#include "content/models/car_liveries.hpp"
#include "content/models/wheel_models.hpp"
#include "engine/core/asset.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/components/material_file.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/procedural_texture.hpp"
#include "engine/render/renderer.hpp"

namespace {

using namespace engine::render;
namespace models = content::models;

// The macro fixes this folder when the tool is compiled. Material and texture names are joined to
// it without an extension; `.json` or `.png` is added at the point of loading.
const std::filesystem::path kContent = COUNTERSTEER_CONTENT_DIR;

// Holds what one car needs for all its views: meshes, materials and livery textures are made once
// and shared, and each call to scene() assembles them anew. The scenes share the Material objects,
// so building the next scene repaints the previous one too; render a scene before asking for
// another.
class Stage {
public:
    // The shared models are moved out of the temporary collection, while the car's own meshes stay
    // in m_set until shared() wraps them. Liveries count from 1, so livery i ends up at
    // m_liveries[i - 1].
    explicit Stage(const models::CarDesign& design) : m_design(design), m_set(models::buildCarModels(design)) {
        for (auto& [key, mesh] : models::buildSharedModels()) m_wheels[key] = std::make_shared<Mesh>(std::move(mesh));
        for (int i = 1; i <= 3; ++i) {
            m_liveries.push_back(makeTexture(models::liveryImage(design, i), TextureWrap::Clamp));
        }
    }

    /// `variants[g]` is the variant index shown in part group g; `livery` 0 for plain paint.
    RenderScene scene(const std::vector<int>& variants, int livery, glm::vec3 paintColour, bool metallic, int rim,
                      bool braking, bool night) {
        RenderScene scene;
        scene.environment = night ? nightEnvironment() : dayEnvironment();
        scene.sun = night ? nightMoon() : daySun();
        AsphaltSpec asphalt;
        auto ground = std::make_shared<Material>();
        ground->mainTexture = makeTexture(asphaltTexture(asphalt));
        ground->mainTextureScale = glm::vec2(40.0f);
        ground->smoothness = 0.2f;
        add(scene, std::make_shared<Mesh>(makePlane({{160.0f, 160.0f}, {1, 1}, {1.0f, 1.0f}})), {ground}, glm::mat4(1.0f));

        // This is the cached material, not a copy: body parts that name the same path pick up the
        // changes below without being told.
        auto paint = material(models::carPaintMaterial(m_design.name));
        paint->color = glm::vec4(paintColour, 1.0f);
        paint->metallic = metallic ? 0.9f : 0.0f;
        if (metallic) paint->emissionColor = paintColour / 3.5f;
        // Clears the livery an earlier view may have left on the cached material; without this a
        // plain view after a livery view would still wear it.
        paint->mainTexture = nullptr;
        // Livery 2 reads m_liveries[1]. White replaces the view's paint colour here so that the
        // livery image supplies the colours.
        if (livery > 0) {
            paint->mainTexture = m_liveries[static_cast<std::size_t>(livery - 1)];
            paint->color = glm::vec4(1.0f);
        }
        m_paint = paint;

        // A key the car has no mesh for is skipped in silence, so optional parts need no test at
        // the call. The check also protects shared(), whose at() would throw on such a key.
        const auto showPart = [&](const std::string& key) {
            auto it = m_set.meshes.find(key);
            if (it == m_set.meshes.end()) return;
            add(scene, shared(key), materials(key), glm::mat4(1.0f));
        };
        for (const char* key : {"Body", "Glass", "Lights", "Shadow", "Cockpit"}) showPart(key);
        if (braking) showPart("BrakeLights");
        if (night) showPart("Headlights");
        // The cockpit's moving parts on their pivots, needles part way round.
        const models::CockpitLayout cockpit = models::cockpitLayout(m_design);
        // Read the product from right to left: the part first turns about its own Y axis, then
        // tilts to its mounting angle, then moves to its pivot. Swapping the two rotations would
        // swing a needle off its dial's plane.
        const auto pivot = [](glm::vec3 position, glm::vec3 euler, float turn) {
            return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::quatFromEuler(euler)) *
                   glm::mat4_cast(engine::quatFromEuler({0.0f, turn, 0.0f}));
        };
        add(scene, m_wheels["steering_wheel"], materials("steering_wheel"), pivot(cockpit.column, cockpit.columnRotation, 20.0f));
        add(scene, m_wheels["needle"], materials("needle"), pivot(cockpit.revCounter, cockpit.dialRotation, 90.0f));
        add(scene, m_wheels["needle"], materials("needle"), pivot(cockpit.speedometer, cockpit.dialRotation, 60.0f));
        add(scene, m_wheels["air_freshener"], materials("air_freshener"), pivot(cockpit.freshener, glm::vec3(0.0f), 0.0f));
        // Groups past the end of `variants` fall back to variant 0. An index outside the group,
        // such as the -1 that viewsFor gives for an empty group, shows nothing.
        for (std::size_t g = 0; g < m_design.groups.size(); ++g) {
            const models::PartGroup& group = m_design.groups[g];
            const int index = g < variants.size() ? variants[g] : 0;
            if (index < 0 || index >= static_cast<int>(group.variants.size())) continue;
            showPart(group.name + "/" + group.variants[static_cast<std::size_t>(index)].name);
        }

        const models::WheelPlacement& w = m_design.wheels;
        // `rim` must be a valid index into rimDesignNames(), since it is not checked here; the
        // name after "rims/" has to match the key in the shared models.
        const std::string rimKey = "rims/" + models::rimDesignNames()[static_cast<std::size_t>(rim)];
        for (const glm::vec2 at : {glm::vec2(-w.frontX, w.frontZ), glm::vec2(w.frontX, w.frontZ), glm::vec2(-w.rearX, w.rearZ),
                                   glm::vec2(w.rearX, w.rearZ)}) {
            // The camber setter moves each pivot 0.017 m in; the left wheels are turned round.
            const float x = at.x < 0.0f ? at.x + 0.017f : at.x - 0.017f;
            // The last factor acts first: a left wheel is turned round, then scaled, then moved. Y
            // and Z share one scale so the wheel stays round, while X, the axle, has its own. A
            // half turn about Y leaves the axes aligned, so the scale fits both sides alike.
            glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, w.centreY, at.y});
            m = glm::scale(m, {0.82f, 0.79f, 0.79f});
            if (at.x < 0.0f) m = glm::rotate(m, glm::radians(180.0f), {0.0f, 1.0f, 0.0f});
            for (const std::string& key : {std::string("tyre"), std::string("brake_disc"), rimKey}) {
                add(scene, m_wheels[key], materials(key), m);
            }
        }
        return scene;
    }

private:
    // Copies the mesh out of m_set on first use and hands out that same copy afterwards. The key
    // must exist in m_set.
    std::shared_ptr<Mesh> shared(const std::string& key) {
        auto& mesh = m_shared[key];
        if (!mesh) mesh = std::make_shared<Mesh>(m_set.meshes.at(key));
        return mesh;
    }

    // Reads each material file once per stage. The slot is filled only after a successful read, so
    // a call that threw leaves it null and the next one tries again.
    std::shared_ptr<Material> material(const std::string& path) {
        auto& m = m_materials[path];
        if (!m) {
            // Three textures are drawn by code instead of being read from disk, and clamped so
            // their edges don't wrap round. Other names are loaded as PNGs under kContent.
            const TextureLookup textures = [&](std::string_view texture) -> std::shared_ptr<const Texture> {
                const std::string name(texture);
                if (name == "textures/cars/shadow") return makeTexture(models::shadowImage(), TextureWrap::Clamp);
                if (name == "textures/cars/headlight_beam") return makeTexture(models::beamImage(), TextureWrap::Clamp);
                if (name == "textures/cars/plate") return makeTexture(models::plateImage(), TextureWrap::Clamp);
                return makeTexture(loadImage(kContent / (name + ".png")));
            };
            m = readMaterialFile(kContent / (path + ".json"), textures);
        }
        return m;
    }

    // Keeps the order partMaterials() gives, and may return the same Material under several keys
    // because material() caches by path.
    std::vector<std::shared_ptr<Material>> materials(const std::string& key) {
        std::vector<std::shared_ptr<Material>> out;
        for (const std::string& path : models::partMaterials(m_design.name, key)) out.push_back(material(path));
        return out;
    }

    // Takes the pointers by value and moves them into the instance, so the scene shares ownership
    // of the mesh and materials.
    static void add(RenderScene& scene, std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials,
                    const glm::mat4& world) {
        MeshInstance instance;
        instance.mesh = std::move(mesh);
        instance.materials.setAllShared(std::move(materials));
        instance.world = world;
        scene.add(std::move(instance));
    }

    models::CarDesign m_design;
    models::CarModelSet m_set;
    // The car's own meshes by part key, filled by shared() as views ask for them.
    std::map<std::string, std::shared_ptr<Mesh>> m_shared;
    // Holds every shared model, not just wheels: the steering wheel, needle and air freshener are
    // looked up here as well.
    std::map<std::string, std::shared_ptr<Mesh>> m_wheels;
    std::map<std::string, std::shared_ptr<Material>> m_materials;
    std::vector<std::shared_ptr<const Texture>> m_liveries;
    std::shared_ptr<Material> m_paint;
};

// One picture to take. viewsFor fills the fields by position, so their order matters: a night view
// has to spell out `braking` before it can set `night`.
struct View {
    std::string name;
    glm::vec3 eye;
    glm::vec3 target;
    float fieldOfView;
    std::vector<int> variants;
    int livery;
    glm::vec3 paint;
    bool metallic;
    int rim;
    bool braking = false;
    bool night = false;
};

// The names do more than label the files: main gives those starting with "inside" a nearer clip
// plane and picks four others for the sheet. Renaming or reordering views therefore changes the
// output.
std::vector<View> viewsFor(const models::CarDesign& design) {
    const std::vector<int> stock(design.groups.size(), 0);
    std::vector<int> kitA, kitB;
    for (const models::PartGroup& group : design.groups) {
        // kitA takes the last variant of each group and kitB the one before it, but only where
        // that isn't the stock one. Four variants give 3 and 2; two give 1 and 1; a single one
        // gives 0 for both.
        const int n = static_cast<int>(group.variants.size());
        kitA.push_back(n - 1);
        kitB.push_back(n > 2 ? n - 2 : n - 1);
    }
    const glm::vec3 red{0.72f, 0.06f, 0.07f}, blue{0.08f, 0.22f, 0.55f}, silver{0.7f, 0.72f, 0.74f};
    return {
        {"front", {4.3f, 1.45f, 4.9f}, {0.0f, 0.5f, 0.0f}, 34.0f, stock, 0, red, true, 0},
        {"side", {7.4f, 0.95f, -0.15f}, {0.0f, 0.62f, -0.15f}, 32.0f, stock, 0, blue, false, 1},
        {"rear", {-4.1f, 1.6f, -5.1f}, {0.0f, 0.55f, -0.2f}, 36.0f, kitA, 0, silver, true, 2, true},
        {"kit", {4.6f, 1.2f, 4.6f}, {0.0f, 0.5f, 0.0f}, 36.0f, kitB, 0, red, false, 3},
        {"livery1", {-5.0f, 1.6f, 4.0f}, {0.0f, 0.55f, 0.0f}, 36.0f, stock, 1, red, false, 4},
        {"livery2", {6.0f, 1.4f, 2.5f}, {0.0f, 0.55f, -0.2f}, 34.0f, kitA, 2, red, false, 5},
        {"livery3", {-6.0f, 1.3f, -2.0f}, {0.0f, 0.55f, -0.2f}, 34.0f, kitB, 3, red, false, 0},
        {"far", {-14.0f, 3.0f, 14.0f}, {0.0f, 0.6f, 0.0f}, 40.0f, kitB, 2, red, false, 4},
        {"wheel", {2.2f, 0.55f, 2.6f}, {0.7f, 0.3f, 1.35f}, 30.0f, stock, 0, red, true, 0},
        {"night", {-3.5f, 1.6f, -4.0f}, {0.0f, 0.5f, 3.0f}, 50.0f, stock, 0, silver, true, 1, false, true},
        {"inside", design.cockpit.eye, design.cockpit.eye + glm::vec3(0.0f, -0.12f, 1.0f), 60.0f, stock, 0, red, false, 0},
        {"inside_left", design.cockpit.eye, design.cockpit.eye + glm::vec3(-1.0f, -0.2f, 0.5f), 60.0f, stock, 0, red, false, 0},
        {"inside_mirror", design.cockpit.eye, design.cockpit.eye + glm::vec3(0.45f, 0.12f, 1.0f), 60.0f, stock, 0, red, false, 0},
        {"inside_back", design.cockpit.eye + glm::vec3(0.3f, 0.1f, 0.9f), design.cockpit.eye + glm::vec3(0.1f, -0.4f, -1.0f), 70.0f, stock, 0, red, false, 0},
    };
}

/// Pastes `image` at half size into `sheet` with its top left at (x, y).
void pasteHalf(Image& sheet, const Image& image, int x, int y) {
    // Steps over whole 2 × 2 blocks, so an odd last row or column is left out rather than read
    // past the edge.
    for (int j = 0; j + 1 < image.height; j += 2) {
        for (int i = 0; i + 1 < image.width; i += 2) {
            glm::vec4 sum(0.0f);
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) sum += glm::vec4(image.at(i + dx, j + dy));
            }
            const int tx = x + i / 2, ty = y + j / 2;
            // The half rounds to nearest before the cast truncates: 10, 10, 11, 11 average 10.5
            // and become 11, and a full 255 becomes 255.5 and still fits. Only the right and
            // bottom edges are tested, so x and y must not be negative.
            if (tx < sheet.width && ty < sheet.height) sheet.set(tx, ty, glm::u8vec4(sum / 4.0f + 0.5f));
        }
    }
}

}  // namespace

// Returns 2 for missing arguments, 1 when anything throws a standard exception and 0 otherwise.
// Pictures saved before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [car ...]\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        std::filesystem::create_directories(out);
        // Has to come before the window is made, because SDL reads the variable when its video
        // starts. The final 1 overrides a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::platform::WindowSettings settings;
        settings.offscreen = true;
        settings.width = 1280;
        settings.height = 720;
        settings.vsync = false;
        // Declared before the renderer so that it is destroyed after it.
        engine::platform::Window window(settings);
        Renderer renderer(qualityLevel(3));
        for (const models::CarDesign& design : models::carDesigns()) {
            // Without car names every design is rendered. A name that matches no design is passed
            // over without an error.
            if (argc > 2 && std::find(argv + 2, argv + argc, design.name) == argv + argc) continue;
            Stage stage(design);
            const glm::ivec2 size = window.pixelSize();
            // The overview: front, side, rear (other parts, braking) and a livery in a 2 × 2 sheet.
            Image sheet = Image::filled(size.x, size.y, {0, 0, 0, 255});
            int tile = 0;
            for (const View& view : viewsFor(design)) {
                const RenderScene scene =
                    stage.scene(view.variants, view.livery, view.paint, view.metallic, view.rim, view.braking, view.night);
                Camera camera = Camera::lookingAt(view.eye, view.target);
                camera.fieldOfView = view.fieldOfView;
                // rfind from position 0 is a starts-with test. The in-car eye sits close to the
                // cockpit's parts, which the usual 0.3 plane could cut away.
                camera.nearClip = view.name.rfind("inside", 0) == 0 ? 0.05f : 0.3f;
                renderer.render(scene, camera, window.pixelSize());
                const std::filesystem::path file = out / fmt::format("{}_{}.png", design.name, view.name);
                const Image frame = renderer.captureFrame();
                savePng(frame, file);
                std::printf("%s\n", file.string().c_str());
                if (view.name == "front" || view.name == "side" || view.name == "rear" || view.name == "livery3") {
                    // Tiles fill row by row in the order of viewsFor. At 1280 × 720 the fourth,
                    // tile 3, lands at (640, 360).
                    pasteHalf(sheet, frame, (tile % 2) * size.x / 2, (tile / 2) * size.y / 2);
                    ++tile;
                }
            }
            savePng(sheet, out / fmt::format("{}.png", design.name));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "car review: %s\n", e.what());
        return 1;
    }
    return 0;
}
