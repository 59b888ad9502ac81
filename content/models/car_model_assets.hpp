#pragma once
// The generated car models as assets, made on first load:
//
//   mesh     "models/cars/<car>/<part>"   a car's meshes (car_model_set.hpp)
//            "models/cars/<shared>"       rims/<design>, tyre, brake_disc,
//                                         steering_wheel, needle
//   texture  "textures/cars/<car>/livery<n>"   livery n (1 ..) of a car
//            "textures/cars/shadow"            the shadow blob under each car
//            "textures/cars/headlight_beam"    the beams' light on the road
//            "textures/cars/plate"             the number plates
//
// A car's meshes are generated together on the first load of any of them
// and handed out one by one. Materials are files under
// content/materials/cars/ (registerRenderAssets reads them).

#include "engine/core/asset.hpp"

namespace content::models {

inline constexpr const char* kCarTexturesPrefix = "textures/cars/";

/// Registers the mesh and texture loaders for the paths above; an unknown
/// car, part or texture is an engine::AssetError naming the path.
void registerCarModels(engine::AssetLibrary& assets);

}  // namespace content::models
