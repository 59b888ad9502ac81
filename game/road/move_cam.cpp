/*
 * Moves a camera between random goals around its starting point. awake settles which transform to
 * move, records its position and picks the first goal; update then swings towards the goal, turns
 * to lookAt and picks again on arrival, with goals measured from originalPos so the camera cannot
 * wander off.
 */
#include "game/road/move_cam.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"

namespace game {

void MoveCam::reflect(engine::TypeBuilder<MoveCam>& t) {
    t.field("originalPos", &MoveCam::originalPos)
        .field("randomPos", &MoveCam::randomPos)
        .field("camTransform", &MoveCam::camTransform)
        .field("lookAt", &MoveCam::lookAt);
}

void MoveCam::awake() {
    // An object with its own camera moves itself, whatever camTransform was set to.
    if (gameObject().getComponent<engine::render::CameraComponent>()) camTransform = &transform();
    if (camTransform) originalPos = camTransform->position();
    pickGoal();
}

void MoveCam::pickGoal() {
    engine::Random& random = engine().random();
    // Whole metres −2..1 across and up; anywhere in −1..0 along.
    const float a = static_cast<float>(random.range(-2, 2));
    const float b = static_cast<float>(random.range(-2, 2));
    randomPos = originalPos + engine::Vec3{a, b, random.range(-1.0f, 0.0f)};
}

void MoveCam::update(float dt) {
    if (!camTransform) return;
    // dt serves as the share of the remaining way, so the approach slows down near the goal;
    // kArrived ends it early.
    camTransform->setPosition(slerpPoints(camTransform->position(), randomPos, dt));
    if (lookAt) camTransform->lookAt(lookAt->position());
    if (glm::distance(camTransform->position(), randomPos) < kArrived) pickGoal();
}

engine::Vec3 slerpPoints(const engine::Vec3& from, const engine::Vec3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    const float length = fromLength + (toLength - fromLength) * t;
    // A point at the origin has no direction to turn, so blend in a straight line.
    if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
    const engine::Vec3 a = from / fromLength;
    const engine::Vec3 b = to / toLength;
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    if (angle < 1e-5f) return from + (to - from) * t;
    engine::Vec3 axis = glm::cross(a, b);
    // Exactly opposite directions: any axis at right angles will do.
    if (glm::length(axis) < 1e-6f) axis = std::abs(a.x) < 0.9f ? glm::cross(a, engine::kRight) : glm::cross(a, engine::kUp);
    // From (2,0,0) to (0,4,0) at t = 0.5: a 45° turn at length 3 gives about (2.12, 2.12, 0).
    return glm::angleAxis(angle * t, glm::normalize(axis)) * a * length;
}

}  // namespace game
