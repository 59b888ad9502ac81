/*
 * Turns asset paths into city meshes, textures and materials when a loader is called. Each loader
 * cuts its prefix off the path and matches the remaining name; a name it can't match ends in an
 * AssetError that quotes the path. City meshes are cut from a plan that is built on first use and
 * then shared by that city's other meshes, while props need no plan. Materials fetch their
 * textures back through the asset library, so a material load can trigger texture loads.
 */
#include "content/city/city_assets.hpp"

#include <charconv>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "content/city/city_catalogue.hpp"
#include "content/city/city_materials.hpp"
#include "content/city/city_models.hpp"
#include "content/city/city_textures.hpp"
#include "engine/render/components/render_assets.hpp"

namespace content::city {
namespace {

// Each prefix is both the key its loader is registered under and the length cut from the path, so
// the trailing slash matters: without it "models/city/Guardrail" would leave "/Guardrail", which
// would be taken for a city mesh.
constexpr std::string_view kModels = "models/city/";
constexpr std::string_view kMaterials = "materials/city/";
constexpr std::string_view kTextures = "textures/city/";

/// Plans are built once per city and kept for the meshes that follow.
class PlanCache {
public:
    // Returns null for an uncatalogued name and stores nothing for it. A returned plan stays valid
    // as long as the cache, since entries are never erased or replaced.
    const CityPlan* find(std::string_view city) {
        if (auto it = m_plans.find(city); it != m_plans.end()) return it->second.get();
        const std::optional<std::uint32_t> seed = citySeed(city);
        if (!seed) return nullptr;
        auto plan = std::make_unique<CityPlan>(generateCityPlan(*seed));
        return m_plans.emplace(std::string(city), std::move(plan)).first->second.get();
    }

private:
    // The transparent std::less<> lets find() search by string_view without building a
    // std::string.
    std::map<std::string, std::unique_ptr<CityPlan>, std::less<>> m_plans;
};

std::shared_ptr<engine::render::MeshAsset> meshAsset(std::string_view path, CityModel model) {
    return engine::render::makeMeshAsset(path, std::move(model.mesh));
}

/// A mesh of one city: "<city>/<part>".
CityModel cityMesh(PlanCache& plans, std::string_view path, std::string_view name) {
    // The first slash splits the name: "City1/Block_3" gives city "City1" and part "Block_3".
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) throw engine::AssetError(fmt::format("mesh '{}': no such city model", path));
    const CityPlan* plan = plans.find(name.substr(0, slash));
    if (!plan) throw engine::AssetError(fmt::format("mesh '{}': no city named '{}'", path, name.substr(0, slash)));
    const std::string_view part = name.substr(slash + 1);
    if (part == "Ground") return buildGround(*plan);
    if (part == "Markings") return buildMarkings(*plan);
    if (part == "Skyline") return buildSkyline(*plan);
    constexpr std::string_view kBlock = "Block_";
    if (part.starts_with(kBlock)) {
        std::size_t index = 0;
        const std::string_view digits = part.substr(kBlock.size());
        // The whole remainder must be a number: "Block_" and "Block_2x" fall through to the error
        // below, as does an index that overflows or is past the last block.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (error == std::errc() && end == digits.data() + digits.size() && index < plan->blocks.size()) {
            return buildBlock(*plan, plan->blocks[index]);
        }
    }
    throw engine::AssetError(fmt::format("mesh '{}': the city has no part '{}'", path, part));
}

CityModel propMesh(std::string_view path, std::string_view name) {
    if (name == "StreetLight") return buildStreetLight();
    if (name == "Guardrail") return buildGuardrail();
    if (name == "Billboard") return buildBillboard();
    if (name == "BillboardFace") return buildBillboardFace();
    if (name == "Airliner") return buildAirliner();
    if (name == "ProvingGround") return buildProvingGround(kProvingGroundSize);
    for (int variant = 0; variant < kTreeVariants; ++variant) {
        if (name == fmt::format("Tree_{}", variant)) return buildTree(variant);
    }
    throw engine::AssetError(fmt::format("mesh '{}': no such city model", path));
}

std::shared_ptr<engine::Asset> loadTexture(std::string_view path) {
    std::string_view name = path.substr(kTextures.size());
    // The suffix has to come off before the lookup, because materialByName knows only the plain
    // name; `lit` then selects which map must exist and gets built.
    const bool lit = name.ends_with(kEmissionSuffix);
    if (lit) name.remove_suffix(kEmissionSuffix.size());
    CityMaterial material{};
    if (!materialByName(name, material) || (lit ? !hasEmissionMap(material) : !hasTexture(material))) {
        throw engine::AssetError(fmt::format("texture '{}': no such city texture", path));
    }
    auto texture = engine::render::makeTexture(lit ? cityEmissionTexture(material) : cityTexture(material));
    return std::make_shared<engine::render::TextureAsset>(std::move(texture));
}

}  // namespace

void registerCityModels(engine::AssetLibrary& assets) {
    // Held by shared_ptr so that the mesh loader's capture keeps the plans alive after this
    // function returns.
    auto plans = std::make_shared<PlanCache>();
    assets.addLoader(
        engine::render::MeshAsset::kAssetKind,
        [plans](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
            const std::string_view name = path.substr(kModels.size());
            // Only city parts contain a slash: "City1/Ground" goes to cityMesh, "Guardrail" to
            // propMesh.
            const bool ofCity = name.find('/') != std::string_view::npos;
            return meshAsset(path, ofCity ? cityMesh(*plans, path, name) : propMesh(path, name));
        },
        std::string(kModels));
    assets.addLoader(
        engine::render::TextureAsset::kAssetKind,
        [](const std::filesystem::path&, std::string_view path) { return loadTexture(path); }, std::string(kTextures));
    assets.addLoader(
        engine::render::MaterialAsset::kAssetKind,
        [&assets](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
            CityMaterial material{};
            if (!materialByName(path.substr(kMaterials.size()), material)) {
                throw engine::AssetError(fmt::format("material '{}': no such city material", path));
            }
            // Takes a name without the prefix. `assets` is captured by reference, so the library
            // must still exist whenever a material is loaded.
            const auto textures = [&assets](std::string_view name) {
                const auto asset = std::dynamic_pointer_cast<engine::render::TextureAsset>(
                    assets.load(engine::render::TextureAsset::kAssetKind, std::string(kTextures) + std::string(name)));
                if (!asset) throw engine::AssetError(fmt::format("texture '{}{}' is not a texture", kTextures, name));
                return asset->texture();
            };
            return std::make_shared<engine::render::MaterialAsset>(makeCityMaterial(material, textures));
        },
        std::string(kMaterials));
}

}  // namespace content::city
