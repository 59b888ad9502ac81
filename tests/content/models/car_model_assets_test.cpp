// The car models as assets, and the car templates that name them: every
// renderer in a template draws a generated mesh with one loadable material
// per sub-mesh, and every part variant shows its own mesh.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/models/car_design.hpp"
#include "content/models/car_model_assets.hpp"
#include "content/models/car_model_set.hpp"
#include "engine/core/asset.hpp"
#include "engine/render/components/render_assets.hpp"

namespace content::models {
namespace {

using nlohmann::json;

const std::filesystem::path kContent = COUNTERSTEER_CONTENT_DIR;

// Gtest builds a new fixture for every test, so each one starts with its own library, holding the
// render asset kinds and the generated car models.
class CarModelAssets : public ::testing::Test {
protected:
    CarModelAssets() : assets(kContent) {
        engine::render::registerRenderAssets(assets);
        registerCarModels(assets);
    }

    // Gives null when the loaded asset is not a mesh. A name that cannot be loaded does not come
    // back as null but throws AssetError, as the test of unknown names expects.
    std::shared_ptr<engine::render::MeshAsset> mesh(const std::string& path) {
        return std::dynamic_pointer_cast<engine::render::MeshAsset>(assets.load(engine::render::MeshAsset::kAssetKind, path));
    }

    engine::AssetLibrary assets;
};

TEST_F(CarModelAssets, ServesCarMeshesSharedMeshesAndTextures) {
    // One path of each form: a car's own mesh, a part variant with a space in its name, a shared
    // rim and another shared mesh. Mesh in the third is the name of a rim.
    for (const char* path : {"models/cars/Kestrel/Body", "models/cars/Halcyon/Wings/Endurance Wing", "models/cars/rims/Mesh",
                             "models/cars/tyre"}) {
        auto asset = mesh(path);
        ASSERT_NE(asset, nullptr) << path;
        EXPECT_GT(asset->mesh()->triangleCount(), 0u) << path;
    }
    auto livery = std::dynamic_pointer_cast<engine::render::TextureAsset>(
        assets.load(engine::render::TextureAsset::kAssetKind, "textures/cars/Wren/livery2"));
    ASSERT_NE(livery, nullptr);
    EXPECT_GT(livery->texture()->image.width, 0);
}

TEST_F(CarModelAssets, UnknownNamesAreErrorsNamingThePath) {
    // Covers an unknown part, car and rim, the None variant, which has no mesh to serve, livery
    // numbers just outside 1 to 3, a livery that is not a number and a texture that is no livery.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"mesh", "models/cars/Kestrel/Spoiler"},       {"mesh", "models/cars/Lorry/Body"},
        {"mesh", "models/cars/rims/Wire"},             {"mesh", "models/cars/Kestrel/Wings/None"},
        {"texture", "textures/cars/Kestrel/livery0"},  {"texture", "textures/cars/Kestrel/livery4"},
        {"texture", "textures/cars/Kestrel/liveryx"},  {"texture", "textures/cars/Lorry/livery1"},
        {"texture", "textures/cars/smoke"},
    };
    for (const auto& [kind, path] : cases) {
        try {
            assets.load(kind, path);
            // Reached only when the load did not throw. An exception of another type is not caught
            // here, and gtest reports it as a failure.
            ADD_FAILURE() << path << " loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

/// Calls f(object path, MeshRenderer fields) for every renderer in a template.
template <typename F>
void forEachRenderer(const json& object, const std::string& path, F&& f) {
    // The default makes an object without components an empty loop. value() returns a copy, so the
    // fields handed to f are valid only during the call and must not be kept.
    for (const json& component : object.value("components", json::array())) {
        if (component["type"] == "MeshRenderer") f(path, component["fields"]);
    }
    for (const json& child : object.value("children", json::array())) {
        const std::string name = child["name"];
        // The root's own name is left out, so paths start at its children: A, then A/B. f is
        // passed on as an lvalue, not forwarded, because the same callable is used again for the
        // next child.
        forEachRenderer(child, path.empty() ? name : path + "/" + name, f);
    }
}

// Follows the path one name at a time and gives null at the first name that is missing. For A/B
// the first pass finds A and moves start to 2, the second finds B, sees no further slash and
// stops. The pointer leads into the caller's object and lives only as long as it does. Among
// children of the same name the last one wins.
const json* childAt(const json& object, const std::string& path) {
    const json* at = &object;
    std::size_t start = 0;
    // The comparison includes the end of the path so that a trailing slash looks for an empty name
    // and fails, instead of quietly returning the parent.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const json* found = nullptr;
        if (at->contains("children")) {
            for (const json& child : (*at)["children"]) {
                if (child["name"] == name) found = &child;
            }
        }
        if (!found) return nullptr;
        at = found;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

TEST_F(CarModelAssets, TemplatesDrawGeneratedMeshesWithAMaterialPerSubMesh) {
    std::vector<std::filesystem::path> files = {kContent / "cars" / "rims" / "Rims.json"};
    for (const CarDesign& design : carDesigns()) files.push_back(kContent / "cars" / (design.name + ".json"));
    for (const auto& file : files) {
        int renderers = 0;
        // The parsed file is a temporary that lives until the whole call ends, long enough for the
        // references the callback receives.
        forEachRenderer(engine::readJsonFile(file), "", [&](const std::string& object, const json& fields) {
            ++renderers;
            const std::string path = fields["mesh"]["asset"];
            auto asset = mesh(path);
            // Inside the lambda this returns from the lambda only, so the walk goes on with the
            // next renderer; it also requires the lambda to return void.
            ASSERT_NE(asset, nullptr) << file << " " << object;
            const json& materials = fields["materials"];
            EXPECT_EQ(materials.size(), asset->mesh()->subMeshes.size()) << file << " " << object;
            for (const json& material : materials) {
                EXPECT_NE(assets.load(engine::render::MaterialAsset::kAssetKind, material["asset"].get<std::string>()), nullptr);
            }
        });
        // Guards against a walk that finds next to nothing, in which case the checks in the
        // callback would hardly have run.
        EXPECT_GT(renderers, 6) << file;
    }
}

// Holds each template against carTemplateParts, the design's own list of objects, meshes and
// materials, so a change to a design that is not carried into its JSON fails here.
TEST_F(CarModelAssets, TemplatesShowEveryVariantAndPaintItWithTheBodyPaint) {
    for (const CarDesign& design : carDesigns()) {
        const json car = engine::readJsonFile(kContent / "cars" / (design.name + ".json"));
        const std::string paint = carPaintMaterial(design.name);
        for (const TemplatePart& part : carTemplateParts(design)) {
            const json* object = childAt(car, part.object);
            ASSERT_NE(object, nullptr) << design.name << " has no " << part.object;
            // A part without a mesh only has to exist as an object; it needs no renderer.
            if (part.mesh.empty()) continue;
            const json* renderer = nullptr;
            if (object->contains("components")) {
                for (const json& component : (*object)["components"]) {
                    if (component["type"] == "MeshRenderer") renderer = &component;
                }
            }
            ASSERT_NE(renderer, nullptr) << design.name << " " << part.object;
            EXPECT_EQ((*renderer)["fields"]["mesh"]["asset"], part.mesh) << design.name << " " << part.object;
            // Copied out into strings so that count and order are both compared with the part's
            // list.
            std::vector<std::string> materials;
            for (const json& m : (*renderer)["fields"]["materials"]) materials.push_back(m["asset"]);
            EXPECT_EQ(materials, part.materials) << design.name << " " << part.object;
        }
        for (const json& component : car["components"]) {
            if (component["type"] != "Car") continue;
            EXPECT_EQ(component["fields"]["BodyColorMaterial"]["asset"], paint) << design.name;
            const json& liveries = component["fields"]["liveries"];
            // The count is checked first, then each entry must load as a texture, so a livery
            // missing from the template and one with a wrong path both fail.
            ASSERT_EQ(liveries.size(), design.liveries.size()) << design.name;
            for (const json& livery : liveries) {
                EXPECT_NE(assets.load(engine::render::TextureAsset::kAssetKind, livery["asset"].get<std::string>()), nullptr);
            }
        }
    }
}

}  // namespace
}  // namespace content::models
