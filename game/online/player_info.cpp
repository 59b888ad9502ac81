/*
 * Turns the tag to the main camera on each fixed step; no fields are reflected.
 */
#include "game/online/player_info.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/components/camera_component.hpp"

namespace game {

void player_info::reflect(engine::TypeBuilder<player_info>& /*t*/) {}

void player_info::fixedUpdate() { engine::render::faceMainCamera(engine(), transform()); }

}  // namespace game
