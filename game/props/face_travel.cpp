/*
 * Derives a heading from the change of position since the last lateUpdate. start records the first
 * position, so that the first frame does not count travel from the origin.
 */
#include "game/props/face_travel.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.hpp"

namespace game {
namespace {

constexpr float kStill = 1e-6f;  // m² moved in a frame below which the heading is kept

}  // namespace

void FaceTravel::reflect(engine::TypeBuilder<FaceTravel>& t) { t.field("turnRate", &FaceTravel::turnRate); }

void FaceTravel::start() { m_last = gameObject().transform().position(); }

void FaceTravel::lateUpdate(float dt) {
    engine::Transform& prop = gameObject().transform();
    const engine::Vec3 now = prop.position();
    engine::Vec3 moved = now - m_last;
    m_last = now;
    moved.y = 0.0f;
    // The limit equals 1 mm of level travel, and also keeps a zero vector out of normalize.
    if (glm::dot(moved, moved) < kStill) return;
    const engine::Quat heading = engine::lookRotation(glm::normalize(moved), engine::kUp);
    // At turnRate 6 and 60 frames a second this is a tenth of the remaining turn.
    prop.setRotation(glm::slerp(prop.rotation(), heading, std::clamp(turnRate * dt, 0.0f, 1.0f)));
}

}  // namespace game
