#pragma once
// A car rendered in three-quarter front view into a picture, over whatever
// the picture holds: flat-shaded triangles with a depth buffer, lit by a key
// light and a sky term, coloured by material (paint, glass, trim, lamps,
// tyres, rims).

#include <glm/vec3.hpp>

#include "content/models/car_design.hpp"
#include "engine/render/image.hpp"

namespace content::rewards {

/// `paint` is sRGB 0..1.
void drawCarPortrait(engine::render::Image& picture, const models::CarDesign& design, glm::vec3 paint);

}  // namespace content::rewards
