/*
 * Wraps a yaw difference to the shorter turn, then applies a clamped share of it.
 */
#include "game/road/follow_yaw.hpp"

#include <algorithm>
#include <cmath>

namespace game {

float shortestYawDelta(float current, float wanted) {
    float delta = std::fmod(wanted - current, 360.0f);
    // From 350 to 10, fmod leaves -340, which becomes +20 here.
    if (delta < 0.0f) delta += 360.0f;
    delta = std::clamp(delta, 0.0f, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float dampedYaw(float current, float wanted, float damping) {
    return current + shortestYawDelta(current, wanted) * std::clamp(damping / 50.0f, 0.0f, 1.0f);
}

}  // namespace game
