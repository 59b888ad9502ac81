#include "game/road/look_at_cam.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"

namespace game {

void look_at_cam::reflect(engine::TypeBuilder<look_at_cam>& /*t*/) {}

void look_at_cam::fixedUpdate() {
    const engine::render::CameraComponent* camera = engine::render::findMainCamera(engine());
    if (!camera) return;
    const engine::Vec3 eye = camera->gameObject().transform().position();
    // Standing on the camera itself there is no direction to face.
    if (glm::distance(eye, transform().position()) > 1e-5f) transform().lookAt(eye);
}

}  // namespace game
