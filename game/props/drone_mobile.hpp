#pragma once
// `DroneMobile`: a drone steered by the "Horizontal" and "Vertical" axes.
// Sideways input yaws the drone (degrees per frame) and strafes it; forward
// input pitches the main camera (within minYAngle..maxYAngle) and moves the
// drone forward.
//
// Movement is timed in real time, so that it flies while the game is paused.

#include "engine/core/behaviour.hpp"

namespace game {

class DroneMobile : public engine::Reflected<DroneMobile, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "DroneMobile";
    static void reflect(engine::TypeBuilder<DroneMobile>& t);

    float rotationSpeed = 1.0f;  ///< degrees per frame per unit of axis input
    float moveSpeed = 5.0f;      ///< m/s per unit of axis input
    float minYAngle = -80.0f;    ///< degrees, lowest camera pitch
    float maxYAngle = 80.0f;     ///< degrees, highest camera pitch
    float rotationX = 0.0f;      ///< degrees, current camera pitch

    void update(float dt) override;
};

}  // namespace game
