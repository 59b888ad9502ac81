/*
 * Finds the main camera by asking the render system first, then searching with findMainCamera when
 * there is no system or camera.
 */
#include "game/props/main_camera.hpp"

#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/render_system.hpp"

namespace game {

engine::render::CameraComponent* mainCamera(engine::Engine& engine) {
    if (auto* render = engine::render::renderSystemOf(engine)) {
        if (auto* camera = render->mainCamera()) return camera;
    }
    return engine::render::findMainCamera(engine);
}

}  // namespace game
