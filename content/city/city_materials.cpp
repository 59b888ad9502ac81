/*
 * Turns a CityMaterial value into its name, asset path, texture tile size and finished render
 * material. The name is the common key: it forms the asset path, and makeCityMaterial hands it to
 * the texture lookup, with a suffix for the emission map. Several functions do arithmetic or range
 * checks on the enum's values, so the order of the enum, the name table and FacadeStyle must
 * agree.
 */
#include "content/city/city_materials.hpp"

#include <array>
#include <stdexcept>

#include "content/city/city_textures.hpp"

namespace content::city {
namespace {

// Indexed by the enum value. A name out of place would silently give one material another's path
// and textures.
constexpr std::array<std::string_view, kCityMaterialCount> kNames = {
    "Asphalt",      "PaintWhite",  "PaintYellow", "Pavement",     "Kerb",        "Grass",
    "Roof",         "ShopFront",   "FacadeConcrete", "FacadeBrick", "FacadeGlass", "FacadeStucco",
    "FacadeSlate",  "Metal",       "Lamp",        "Bark",         "Leaves",      "ProvingGround",
};

using engine::render::Material;

std::shared_ptr<Material> plain(std::string_view name, glm::vec3 colour, float smoothness) {
    auto material = std::make_shared<Material>();
    material->name = std::string(name);
    material->color = glm::vec4(colour, 1.0f);
    material->smoothness = smoothness;
    return material;
}

// Holds only while the facades sit next to each other in the enum, with Concrete first and Slate
// last.
bool isFacade(CityMaterial material) {
    return material >= CityMaterial::FacadeConcrete && material <= CityMaterial::FacadeSlate;
}

}  // namespace

// The view points at a string literal, so it can be kept. A value outside the table throws
// std::out_of_range.
std::string_view materialName(CityMaterial material) { return kNames.at(static_cast<std::size_t>(material)); }

// Matches the exact spelling, case included. On failure the output argument is left as it was.
bool materialByName(std::string_view name, CityMaterial& material) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            material = static_cast<CityMaterial>(i);
            return true;
        }
    }
    return false;
}

std::string materialAssetPath(CityMaterial material) { return "materials/city/" + std::string(materialName(material)); }

// Offsets from the first facade, so Glass, the third style, lands on the third facade material.
// The style is not range checked.
CityMaterial facadeMaterial(FacadeStyle style) {
    return static_cast<CityMaterial>(static_cast<int>(CityMaterial::FacadeConcrete) + static_cast<int>(style));
}

TileSize tileSize(CityMaterial material) {
    constexpr float kFloor = 3.3f;  // m, as the buildings' upper floors
    // A facade texture holds kFacadeCells bays across and as many floors up, so one repeat covers
    // that many modules by that many storeys and windows keep their real size.
    const auto facade = [](float module) { return TileSize{module * kFacadeCells, kFloor * kFacadeCells}; };
    switch (material) {
        case CityMaterial::Asphalt: return {6.0f, 6.0f};
        case CityMaterial::Pavement: return {2.4f, 2.4f};
        case CityMaterial::Kerb: return {2.0f, 2.0f};
        case CityMaterial::Grass: return {4.0f, 4.0f};
        case CityMaterial::Roof: return {4.0f, 4.0f};
        case CityMaterial::ShopFront: return {5.0f * kShopsPerTile, 4.5f};
        case CityMaterial::FacadeConcrete: return facade(3.0f);
        case CityMaterial::FacadeBrick: return facade(2.6f);
        case CityMaterial::FacadeGlass: return facade(2.0f);
        case CityMaterial::FacadeStucco: return facade(2.8f);
        case CityMaterial::FacadeSlate: return facade(3.2f);
        case CityMaterial::Leaves: return {3.0f, 3.0f};
        case CityMaterial::ProvingGround: return {10.0f, 10.0f};
        // Reached by the two paints, Metal, Lamp and Bark, the same five that hasTexture turns
        // down.
        default: return {1.0f, 1.0f};
    }
}

bool hasTexture(CityMaterial material) {
    switch (material) {
        case CityMaterial::PaintWhite:
        case CityMaterial::PaintYellow:
        case CityMaterial::Metal:
        case CityMaterial::Lamp:
        case CityMaterial::Bark: return false;
        // A new material counts as textured unless listed above, and its name is then looked up as
        // a texture.
        default: return true;
    }
}

bool hasEmissionMap(CityMaterial material) { return isFacade(material) || material == CityMaterial::ShopFront; }

// The switch sets colour and surface first, and the maps are attached afterwards by the two
// predicates. Textured materials use white, leaving the colour to the texture.
std::shared_ptr<Material> makeCityMaterial(CityMaterial material, const CityTextureLookup& textures) {
    const std::string_view name = materialName(material);
    std::shared_ptr<Material> result;
    switch (material) {
        case CityMaterial::PaintWhite: result = plain(name, {0.90f, 0.90f, 0.87f}, 0.35f); break;
        case CityMaterial::PaintYellow: result = plain(name, {0.95f, 0.72f, 0.16f}, 0.35f); break;
        case CityMaterial::Metal:
            result = plain(name, {0.60f, 0.62f, 0.64f}, 0.6f);
            result->metallic = 0.8f;
            break;
        case CityMaterial::Lamp:
            result = plain(name, {1.0f, 0.95f, 0.85f}, 0.7f);
            // Lamp glows by this colour alone, with no emission map. It is not a facade or shop
            // front, so the block at the end leaves it unchanged.
            result->emissionColor = {1.2f, 1.05f, 0.8f};
            break;
        case CityMaterial::Bark: result = plain(name, {0.33f, 0.25f, 0.19f}, 0.1f); break;
        case CityMaterial::Asphalt: result = plain(name, glm::vec3(1.0f), 0.22f); break;
        case CityMaterial::Roof: result = plain(name, glm::vec3(1.0f), 0.15f); break;
        case CityMaterial::Leaves: result = plain(name, glm::vec3(1.0f), 0.12f); break;
        case CityMaterial::FacadeGlass:
            result = plain(name, glm::vec3(1.0f), 0.8f);
            // Curtain walls catch the sky.
            result->metallic = 0.35f;
            break;
        case CityMaterial::FacadeSlate:
            result = plain(name, glm::vec3(1.0f), 0.65f);
            result->metallic = 0.2f;
            break;
        default: result = plain(name, glm::vec3(1.0f), 0.3f); break;
    }
    if (hasTexture(material)) result->mainTexture = textures(name);
    if (hasEmissionMap(material)) {
        result->emissionMap = textures(std::string(name) + std::string(kEmissionSuffix));
        // By day a lit window is a warm pane, not a lamp.
        result->emissionColor = glm::vec3(0.35f, 0.28f, 0.2f);
    }
    return result;
}

}  // namespace content::city
