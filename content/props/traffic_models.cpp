/*
 * Builds a car's full model set on request and boils it down to one of two meshes, the body or the
 * plates. The path gives the car and the part; mergedCar joins the stock parts under fixed
 * sub-mesh numbers, and trafficMesh then picks out the sub-meshes that the part needs. Unknown
 * parts, unknown cars and missing model keys all end in an asset error.
 */
#include "content/props/traffic_models.hpp"

#include <fmt/format.h>

#include "content/models/car_model_set.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::props {
namespace {

// Where the parts land while merging: the bumpers' sub-meshes are paint, trim, chrome, plate.
constexpr std::size_t kPaint = 0;
// These numbers hold for the merged mesh only. With the plates taken out, the finished body has
// its glass at 3 and its lamps at 4.
constexpr std::size_t kPlate = 3;
constexpr std::size_t kGlass = 4;
constexpr std::size_t kLamps = 5;

/// Every part in one mesh, the plates' sub-mesh among them.
engine::render::Mesh mergedCar(std::string_view path, const std::string& car) {
    const models::CarDesign* design = models::findCarDesign(car);
    if (!design) throw engine::AssetError(fmt::format("mesh '{}': no car named '{}'", path, car));
    const models::CarModelSet set = models::buildCarModels(*design);
    engine::render::Mesh merged;
    // The keys must match those of the car model set. firstSubMesh shifts a part's sub-meshes, so
    // that glass and lamps land behind the four that the bumpers use.
    const auto add = [&](const char* key, std::size_t firstSubMesh) {
        auto found = set.meshes.find(key);
        if (found == set.meshes.end()) throw engine::AssetError(fmt::format("mesh '{}': the car has no {}", path, key));
        engine::render::merge(merged, found->second, glm::mat4(1.0f), firstSubMesh);
    };
    add("Body", kPaint);
    add("FrontBumpers/Stock", kPaint);
    add("RearBumpers/Stock", kPaint);
    add("Glass", kGlass);
    add("Lights", kLamps);
    return merged;
}

engine::render::Mesh trafficMesh(std::string_view path) {
    const std::string_view name = path.substr(std::string_view(kTrafficModelPrefix).size());
    const std::size_t slash = name.find('/');
    const std::string_view part = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    // Checked before the car is built, so a wrong part costs no model work. A path without a slash
    // has an empty part and stops here too.
    if (part != "Body" && part != "Plates") throw engine::AssetError(fmt::format("mesh '{}': no such traffic model", path));
    engine::render::Mesh mesh = mergedCar(path, std::string(name.substr(0, slash)));
    // The list is moved out first because the assignments below replace it. Only the sub-mesh list
    // changes; the mesh's other data stays as merged for both parts.
    std::vector<engine::render::SubMesh> all = std::move(mesh.subMeshes);
    if (part == "Plates") {
        mesh.subMeshes = {std::move(all[kPlate])};
    } else {
        mesh.subMeshes = {std::move(all[0]), std::move(all[1]), std::move(all[2]), std::move(all[kGlass]), std::move(all[kLamps])};
    }
    return mesh;
}

}  // namespace

void registerTrafficModels(engine::AssetLibrary& assets) {
    assets.addLoader(
        engine::render::MeshAsset::kAssetKind,
        [](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
            return engine::render::makeMeshAsset(path, trafficMesh(path));
        },
        kTrafficModelPrefix);
}

}  // namespace content::props
