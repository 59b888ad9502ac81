#pragma once
// The city's generated assets, made on first load:
//
//   mesh      "models/city/<city>/Ground", ".../Markings", ".../Skyline",
//             ".../Block_<n>" (n: index into the plan's blocks) for a city
//             of city_catalogue.hpp; "models/city/StreetLight",
//             "models/city/Tree_<0..2>", "models/city/Guardrail",
//             "models/city/ProvingGround" (a 1200 m concrete pad)
//   material  "materials/city/<name>" for every CityMaterial
//   texture   "textures/city/<name>" and, for facades and shop fronts,
//             "textures/city/<name>_Lit" (the lit-window emission map)
//
// Sub-mesh order of each mesh: city_models.hpp (the scene's renderers list
// materials in the same order).

#include "engine/core/asset.hpp"

namespace content::city {

/// Registers the loaders for the three path prefixes above. Unknown names
/// throw engine::AssetError naming the path.
void registerCityModels(engine::AssetLibrary& assets);

/// The proving ground pad's side, m.
inline constexpr float kProvingGroundSize = 1200.0f;

}  // namespace content::city
