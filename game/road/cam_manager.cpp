#include "game/road/cam_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/input.hpp"
#include "engine/render/components/camera_component.hpp"
#include "game/road/cam.hpp"

namespace game {

void CamManager::reflect(engine::TypeBuilder<CamManager>& t) {
    t.field("FieldOfViewTarget", &CamManager::FieldOfViewTarget)
        .field("FOVInside", &CamManager::FOVInside)
        .field("cam_script", &CamManager::cam_script)
        .field("fps_pos", &CamManager::fps_pos)
        .field("inside", &CamManager::inside)
        .method("ChangeView", &CamManager::ChangeView);
}

// The spawn point may make the player's car after this starts (it does so in
// its own start()); ChangeView looks for the car's eye again.
void CamManager::start() { findEye(); }

void CamManager::findEye() {
    if (engine::GameObject* player = engine().findWithTag("Player")) {
        if (engine::GameObject* eye = player->child("FPS")) fps_pos.reset(&eye->transform());
    }
}

void CamManager::update(float /*dt*/) {
    if (engine().input().getKeyDown(engine::Key::C)) ChangeView();
}

void CamManager::ChangeView() {
    // A car that came later (or replaced the first) has its own eye; without
    // any, there is no in-car view and the follow camera stays on.
    if (!inside && !fps_pos) findEye();
    if (!inside && !fps_pos) return;
    const bool wasInside = inside;
    inside = !inside;
    auto* camera = gameObject().getComponent<engine::render::CameraComponent>();
    if (wasInside) {
        if (camera) camera->fieldOfView = FieldOfViewTarget;
        if (cam_script) cam_script->setEnabled(true);
        gameObject().setParent(nullptr, true);
        return;
    }
    if (camera) camera->fieldOfView = FOVInside;
    if (cam_script) cam_script->setEnabled(false);
    gameObject().setParent(&fps_pos->gameObject(), false);
    transform().setLocalPosition(engine::Vec3{0.0f});
    transform().setLocalRotation(engine::kIdentity);
}

}  // namespace game
