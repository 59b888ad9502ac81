#pragma once
// Wheels: the six rim designs, the tyre and the brake disc. They are shared
// by every car and built in the wheel's own frame: centred on the axle, the
// axle along X, the outer face towards +X (the template turns the left-hand
// wheels round). Sizes are those of the wheel collider before the wheel
// pivot's scale (0.82 across, 0.79 in radius), so a tyre of radius 0.38 here
// shows 0.30 m on the car.
//
// Sub-meshes: rims 0 polished metal (lip, cap, nuts) and 1 painted (spokes,
// hub; the rim colour goes into the renderer's second material); tyre 0
// rubber, 1 the raised sidewall ring; brake disc 0 the friction ring, 1 the hat.

#include <string>
#include <vector>

#include "engine/render/mesh.hpp"

namespace content::models {

/// The rim set's designs, in the order of the rim set template's children.
enum class RimDesign { ClassicFive, Mesh, SplitTen, Turbine, DeepDish, YSpoke };
inline constexpr int kRimDesignCount = 6;

/// The names of the designs' children in the rim set template.
const std::vector<std::string>& rimDesignNames();

engine::render::Mesh buildRim(RimDesign design);
engine::render::Mesh buildTyre();
engine::render::Mesh buildBrakeDisc();

/// Tyre radius in the wheel's frame (the wheel collider's radius), m.
inline constexpr float kTyreRadius = 0.3797f;

}  // namespace content::models
