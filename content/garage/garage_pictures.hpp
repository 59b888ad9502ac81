#pragma once
// Pictures of the garage's screens, made by code:
//   "textures/garage/engine_<slot>"           an engine for slot 0..3, more parts each slot up
//   "textures/garage/tracks/<index>/<scene>"  a map of the level <scene>, drawn from above
//                                              from the level's own meshes and materials

#include <filesystem>
#include <string_view>

#include "engine/core/asset.hpp"
#include "engine/render/image.hpp"

namespace content::garage {

inline constexpr int kEngineSlots = 4;

engine::render::Image enginePicture(int slot);
/// The level's scene file seen from straight above, shaded by height; the
/// level's spawn point is marked in the accent red.
engine::render::Image trackMap(engine::AssetLibrary& assets, const std::filesystem::path& sceneFile);

}  // namespace content::garage
