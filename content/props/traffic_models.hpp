#pragma once
// The background cars' bodies, generated on demand:
//
//   mesh "models/traffic/<car>/Body"     e.g. "models/traffic/Monsoon/Body"
//   mesh "models/traffic/<car>/Plates"
//
// The car's body, stock bumpers, glass and lamp lenses merged into one mesh,
// so that a passing car costs a handful of draws instead of one per part;
// sub-meshes 0 paint, 1 trim, 2 chrome, 3 glass, 4 lamps. Its number plates
// are a mesh of their own (one sub-mesh), since every car's plates carry a
// different number and so a material of their own. The wheels, the
// headlight glow and the shadow stay the cars' shared meshes.

#include "engine/core/asset.hpp"

namespace content::props {

inline constexpr const char* kTrafficModelPrefix = "models/traffic/";

/// Registers the mesh loader under kTrafficModelPrefix; an unknown car is an engine::AssetError.
void registerTrafficModels(engine::AssetLibrary& assets);

}  // namespace content::props
