#pragma once
// Serves the garage's generated assets:
//   template "garage/Garage"       the whole garage (garage_template.hpp), from content/garage/garage.json
//   mesh     "models/garage/..."   the showroom (showroom_models.hpp)
//   texture  "textures/garage/..." engine pictures and track maps (garage_pictures.hpp)

#include "engine/core/asset.hpp"

namespace content::garage {

void registerGarageAssets(engine::AssetLibrary& assets);

}  // namespace content::garage
