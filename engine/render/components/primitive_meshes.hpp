#pragma once
// Mesh assets for the shapes scene files commonly need, under
// "models/primitives/": all centred on the object's origin, one sub-mesh,
// sized to be scaled by the object's transform.
//
//   cube      1 × 1 × 1 m, flat faces
//   plane     10 × 10 m on the XZ plane, facing +Y (ground), uvs 0..1
//   sphere    1 m across, smooth
//   cylinder  1 m across, 2 m tall along Y, flat ends

#include <string_view>

#include "engine/core/asset.hpp"

namespace engine::render {

inline constexpr std::string_view kPrimitivesPrefix = "models/primitives/";

/// Serves "models/primitives/<name>"; an unknown name is an AssetError
/// listing the known ones.
void registerPrimitiveMeshes(AssetLibrary& assets);

}  // namespace engine::render
