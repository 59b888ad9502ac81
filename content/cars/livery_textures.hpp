#pragma once
// Livery textures, generated on demand: the asset path names the design and
// its two colours (sRGB hex):
//
//   "textures/generated/liveries/<design>/<base>/<accent>"
//   e.g. "textures/generated/liveries/stripes/1b2a4a/ffffff"
//
// Designs: "stripes" (twin racing stripes down the middle), "roundel" (a
// number disc with a ring), "fade" (base to accent, front to back), "block"
// (a sponsor-style panel with a pin stripe). A livery is shown over a white
// paint, so each texture carries the whole colour scheme.

#include <string_view>

#include "engine/core/asset.hpp"
#include "engine/render/image.hpp"

namespace content::cars {

inline constexpr std::string_view kLiveryPrefix = "textures/generated/liveries/";
inline constexpr int kLiverySize = 256;  ///< pixels per side

/// The livery image for a path after the prefix ("stripes/1b2a4a/ffffff");
/// throws engine::AssetError naming the path for an unknown design or a bad colour.
engine::render::Image liveryImage(std::string_view path);

/// Registers the loader of texture assets under kLiveryPrefix.
void registerLiveryTextures(engine::AssetLibrary& assets);

}  // namespace content::cars
