#pragma once
// `DriverHands`: the driver's gloved hands on the steering wheel rim. They
// hang under the steering wheel, so they turn with it; on top of that each
// hand rolls over the rim as the wheel is being turned, further the faster it
// turns, read from the "Speed" parameter of the Animator beside it (the car
// sets it to the wheel's turn per step / 0.72).

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace game {

class Animator;

class DriverHands : public engine::Reflected<DriverHands, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "DriverHands";
    static void reflect(engine::TypeBuilder<DriverHands>& t);

    engine::Transform* LeftHand = nullptr;
    engine::Transform* RightHand = nullptr;
    /// Roll of the hands per unit of "Speed", degrees.
    float rollPerSpeed = 6.0f;
    /// The largest roll, degrees.
    float maxRoll = 25.0f;

    void awake() override;
    void update(float dt) override;

    /// The roll the hands are easing towards for a "Speed" value, degrees.
    float targetRoll(float speed) const;

private:
    Animator* m_animator = nullptr;
    engine::Quat m_leftRest = engine::kIdentity;
    engine::Quat m_rightRest = engine::kIdentity;
    float m_roll = 0.0f;
};

}  // namespace game
