#pragma once
// Number plates with a given registration number, generated on demand:
//
//   texture "textures/generated/plates/<number>"   e.g. "textures/generated/plates/KXR407"
//
// Paper-white with a thin dark frame and the number in black, squeezed to
// fit a long one; the same 0.52 × 0.13 m layout as the cars' plate texture.

#include <string>

#include "engine/core/asset.hpp"
#include "engine/render/image.hpp"

namespace content::props {

inline constexpr const char* kPlateTexturePrefix = "textures/generated/plates/";

engine::render::Image plateImage(const std::string& number);

/// Registers the loader of texture assets under kPlateTexturePrefix.
void registerPlateTextures(engine::AssetLibrary& assets);

}  // namespace content::props
