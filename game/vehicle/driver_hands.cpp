#include "game/vehicle/driver_hands.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "game/vehicle/animator.hpp"

namespace game {
namespace {

/// How quickly the hands settle on a new roll, 1/s.
constexpr float kRollRate = 12.0f;

}  // namespace

void DriverHands::reflect(engine::TypeBuilder<DriverHands>& t) {
    t.field("LeftHand", &DriverHands::LeftHand)
        .field("RightHand", &DriverHands::RightHand)
        .field("rollPerSpeed", &DriverHands::rollPerSpeed)
        .field("maxRoll", &DriverHands::maxRoll);
}

void DriverHands::awake() {
    m_animator = gameObject().getComponent<Animator>();
    if (LeftHand) m_leftRest = LeftHand->localRotation();
    if (RightHand) m_rightRest = RightHand->localRotation();
}

float DriverHands::targetRoll(float speed) const { return std::clamp(speed * rollPerSpeed, -maxRoll, maxRoll); }

void DriverHands::update(float dt) {
    if (!m_animator) return;
    const float target = targetRoll(m_animator->GetFloat("Speed"));
    m_roll += (target - m_roll) * (1.0f - std::exp(-kRollRate * dt));
    // Both hands roll the same way round the wheel's axis as they push it.
    if (LeftHand) LeftHand->setLocalRotation(m_leftRest * engine::angleAxis(m_roll, engine::kForward));
    if (RightHand) RightHand->setLocalRotation(m_rightRest * engine::angleAxis(-m_roll, engine::kForward));
}

}  // namespace game
