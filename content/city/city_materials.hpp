#pragma once
// The city's few materials. Every piece of scenery draws with these, so the
// renderer's static batching turns the whole city into about one draw call
// per material. Variety comes from the facade textures and from vertex
// colours (tints per building), not from more materials.
//
// Texture coordinates of city meshes are in tiles of the material's texture
// (see kTileSize): meshes set them from world metres, materials keep a
// tiling of 1.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/city/city_plan.hpp"
#include "engine/render/material.hpp"

namespace content::city {

enum class CityMaterial {
    Asphalt,
    PaintWhite,
    PaintYellow,
    Pavement,
    Kerb,
    Grass,
    Roof,
    ShopFront,
    FacadeConcrete,
    FacadeBrick,
    FacadeGlass,
    FacadeStucco,
    FacadeSlate,
    Metal,  ///< galvanised steel: poles, guardrails, roof plant
    Lamp,
    Bark,
    Leaves,
    ProvingGround,
};
inline constexpr int kCityMaterialCount = 18;

/// "Asphalt", "FacadeBrick", ...: the last part of the asset paths
/// "materials/city/<name>" and, for textured ones, "textures/city/<name>".
std::string_view materialName(CityMaterial material);
/// The material whose name() is `name`; false when there is none.
bool materialByName(std::string_view name, CityMaterial& material);
std::string materialAssetPath(CityMaterial material);

CityMaterial facadeMaterial(FacadeStyle style);

/// Metres one texture repeat covers on a surface of this material; for
/// facades the size of one window module across and one floor up, for the
/// shop front one shop across and the shop floor up.
struct TileSize {
    float across = 1.0f;  ///< m per repeat along u
    float up = 1.0f;      ///< m per repeat along v
};
TileSize tileSize(CityMaterial material);

/// Window cells in one repeat of a facade texture (columns = rows).
inline constexpr int kFacadeCells = 8;
/// Shops in one repeat of the shop front texture.
inline constexpr int kShopsPerTile = 4;

/// The generated texture of a material, or an empty image for materials
/// drawn in flat colour. Facades and the shop front also have an emission
/// map (lit windows): see cityEmissionTexture.
bool hasTexture(CityMaterial material);
bool hasEmissionMap(CityMaterial material);

/// A material with its textures taken from `textures` (by texture name, as
/// materialName()); the result is new each call.
using CityTextureLookup = std::function<std::shared_ptr<const engine::render::Texture>(std::string_view name)>;
std::shared_ptr<engine::render::Material> makeCityMaterial(CityMaterial material, const CityTextureLookup& textures);

}  // namespace content::city
