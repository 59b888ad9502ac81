/*
 * Applies the two axes each frame as yaw, camera pitch and movement, in that order. The yaw comes
 * first, so the move follows the new heading.
 */
#include "game/props/drone_mobile.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"
#include "game/props/main_camera.hpp"

namespace game {

void DroneMobile::reflect(engine::TypeBuilder<DroneMobile>& t) {
    t.field("rotationSpeed", &DroneMobile::rotationSpeed)
        .field("moveSpeed", &DroneMobile::moveSpeed)
        .field("minYAngle", &DroneMobile::minYAngle)
        .field("maxYAngle", &DroneMobile::maxYAngle)
        .field("rotationX", &DroneMobile::rotationX);
}

void DroneMobile::update(float) {
    const float dt = engine().time().unscaledDeltaTime;
    const float h = engine().input().getAxis("Horizontal");
    const float v = engine().input().getAxis("Vertical");
    engine::Transform& drone = gameObject().transform();
    drone.rotate(engine::kUp, h * rotationSpeed);  // per frame, as the drone's pilots expect
    // Forward input lowers the angle: from 0, full input at speed 1 reaches a limit of −80 after
    // 80 frames.
    rotationX = std::clamp(rotationX - v * rotationSpeed, minYAngle, maxYAngle);
    // Sets all three local angles, so any yaw or roll the camera had of its own is replaced by
    // zero.
    if (auto* camera = mainCamera(engine())) camera->gameObject().transform().setLocalEulerAngles({rotationX, 0.0f, 0.0f});
    drone.translate({h * moveSpeed * dt, 0.0f, v * moveSpeed * dt});
}

}  // namespace game
