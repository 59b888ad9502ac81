#pragma once
// The city's generated textures: asphalt, paving, kerb stone, grass, roof
// gravel, the facades' window grids with their lit-window maps, shop fronts
// and the proving ground's concrete pad. All tile seamlessly and are the
// same for every run.

#include <string_view>

#include "content/city/city_materials.hpp"
#include "engine/render/image.hpp"

namespace content::city {

/// The colour texture of a material with hasTexture(); throws
/// std::invalid_argument for one without.
engine::render::Image cityTexture(CityMaterial material);
/// The lit-window map of a material with hasEmissionMap(); throws
/// std::invalid_argument for one without.
engine::render::Image cityEmissionTexture(CityMaterial material);

/// Texture names of emission maps: "<material name>_Lit".
inline constexpr std::string_view kEmissionSuffix = "_Lit";

}  // namespace content::city
