#pragma once
// Generated textures of the cars: the liveries (painted in car coordinates
// through the livery layout, so that they fit every painted part), the soft
// shadow blob under each car and the headlight beam's fall-off.

#include "content/models/car_design.hpp"
#include "engine/render/image.hpp"

namespace content::models {

/// Livery `number` (1 ..) of a car, LiveryLayout::kWidth × kHeight. Throws
/// std::out_of_range for a number the design does not have.
engine::render::Image liveryImage(const CarDesign& design, int number);

/// White with an alpha that falls from 1 in the middle to 0 at the edges, in
/// a rounded rectangle: multiplied by the shadow material's colour.
engine::render::Image shadowImage();

/// A number plate: dark figures on off-white inside a thin border, 128 × 32.
engine::render::Image plateImage();

/// A beam's light on the ground seen from above: brightest near the lamp (v
/// = 0), spreading and fading ahead (v = 1); white with the strength in the
/// colour, for an additive material.
engine::render::Image beamImage();

}  // namespace content::models
