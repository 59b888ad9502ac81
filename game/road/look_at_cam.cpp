/*
 * Turns its object towards the main camera on each physics step, and exposes no fields through
 * reflection.
 */
#include "game/road/look_at_cam.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"

namespace game {

void look_at_cam::reflect(engine::TypeBuilder<look_at_cam>& /*t*/) {}

void look_at_cam::fixedUpdate() { engine::render::faceMainCamera(engine(), transform()); }

}  // namespace game
