/*
 * Moves the follow camera once per physics step. Yaw and height are each eased from the camera's
 * current transform, the position is then built from them around the pivot, and the camera is
 * turned to face it. The transform therefore carries the smoothing state from step to step,
 * together with the pivot yaw kept in rotationVector.
 */
#include "game/road/cam.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "game/road/follow_yaw.hpp"

namespace game {

void CAM::reflect(engine::TypeBuilder<CAM>& t) {
    t.field("car", &CAM::car)
        .field("distance", &CAM::distance)
        .field("targetFPS", &CAM::targetFPS)
        .field("height", &CAM::height)
        .field("rotationDamping", &CAM::rotationDamping)
        .field("heightDamping", &CAM::heightDamping)
        .field("rotationVector", &CAM::rotationVector);
}

void CAM::awake() {
    if (targetFPS > 0) engine().time().targetFrameRate = targetFPS;
}

void CAM::fixedUpdate() {
    if (!car) {
        // Searched again on each step without a target, so a car that spawns late or replaces a
        // destroyed one is picked up.
        if (engine::GameObject* pivot = engine().findWithTag("CAM")) car.reset(&pivot->transform());
    }
    engine::Transform* target = car.get();
    if (!target) return;

    engine::Transform& self = transform();
    const float yaw = dampedYaw(self.eulerAngles().y, rotationVector.y, rotationDamping);
    const float currentHeight = self.position().y;
    const engine::Vec3 at = target->position();
    // With the default damping of 2, 0.04 of the gap closes per step: a camera at 2.4 over a pivot
    // at 0 moves toward 1.4 and lands at 2.36. The clamp prevents overshoot for dampings above 50.
    const float newHeight =
        currentHeight + (at.y + height - currentHeight) * std::clamp(heightDamping / 50.0f, 0.0f, 1.0f);
    const float radians = glm::radians(yaw);
    const engine::Vec3 along{std::sin(radians), 0.0f, std::cos(radians)};
    // Yaw 0 points along +z, so the camera then sits `distance` toward -z of the pivot.
    self.setPosition({at.x - along.x * distance, newHeight, at.z - along.z * distance});
    // Has to follow setPosition, as the aim depends on where the camera now stands.
    self.lookAt(at);
    // Stored after use, so the yaw eases toward the previous step's heading; moving this up would
    // remove that one-step lag.
    rotationVector.y = target->eulerAngles().y;
}

}  // namespace game
