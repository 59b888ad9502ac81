#pragma once
// The tracks' generated assets, made on first load:
//
//   mesh            "models/tracks/<track>/<part>" for the parts of track_models.hpp
//   collision_mesh  "collision/tracks/<track>/<part>" for the solid parts
//
// The materials they name are the city's ("materials/city/...") and the
// files in content/materials/tracks/.

#include "engine/core/asset.hpp"

namespace content::tracks {

/// Registers the loaders for the two path prefixes above. Unknown tracks or
/// parts throw engine::AssetError naming the path.
void registerTrackModels(engine::AssetLibrary& assets);

}  // namespace content::tracks
