#pragma once
// The advert pictures as the game uses them:
//
//   texture  "textures/generated/banners/<name>"   a banner, 512 × 256, lettered
//   material "materials/generated/banners/<name>"  its billboard face
//
// and, for the house adverts' overlay, full pictures written as PNG files
// into a cache folder the first time each is shown.

#include <filesystem>
#include <string>
#include <vector>

#include "content/rewards/house_adverts.hpp"
#include "engine/core/asset.hpp"

namespace content::rewards {

inline constexpr const char* kBannerTexturePrefix = "textures/generated/banners/";
inline constexpr const char* kBannerMaterialPrefix = "materials/generated/banners/";

/// Registers the loaders for the banner paths; an unknown name is an engine::AssetError naming the path.
void registerBannerAssets(engine::AssetLibrary& assets);

/// One house advert per picture, its picture made into `cacheFolder` (created
/// when missing) on first use and read from there afterwards.
std::vector<HouseAdvert> houseAdvertsIn(const std::filesystem::path& cacheFolder);

}  // namespace content::rewards
