#pragma once
// Lamps, laid on the body's ends as thin shells just off the paint.
//
//   Lights       0 headlight and tail-light lenses, housings and the grille
//                between the headlights, told apart by vertex colour
//   BrakeLights  0 the tail lights' glow, shown while braking
//   Headlights   0 the headlights' glow, 1 the beams' light on the road,
//                2 the tail lights' running glow (the object a night level
//                switches on)

#include "content/models/body_surface.hpp"
#include "engine/render/mesh.hpp"

namespace content::models {

engine::render::Mesh buildLights(const BodySurface& surface);
engine::render::Mesh buildBrakeLights(const BodySurface& surface);
engine::render::Mesh buildHeadlightGlow(const BodySurface& surface);

}  // namespace content::models
