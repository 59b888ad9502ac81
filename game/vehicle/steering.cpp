#include "game/vehicle/steering.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

/// The counter-steer term fades with forward speed as vx / (vz / scale + 1).
/// Rolling backwards in a forward gear counts as standing still: the plain
/// quotient would divide by zero at vz = −scale and flip sign beyond it.
float counterSteer(float vx, float vz, float scale) { return vx / (std::max(vz, 0.0f) / scale + 1.0f); }

}  // namespace

float steerWheel(float angle, const SteeringInputs& in) {
    const float lock = std::abs(static_cast<float>(in.steerLock));
    float target = 0.0f;
    float rate = 0.3f;
    if (in.bot) {
        target = in.steer * lock + counterSteer(in.sidewaysSpeed, in.forwardSpeed, 12.0f) * 6.0f;
    } else if (in.reverse) {
        target = in.steer * lock / (in.speed / 45.0f + 1.0f);
        rate = 0.25f;
    } else {
        target = in.steer * lock / (in.speed / 55.0f + 1.0f) +
                 counterSteer(in.sidewaysSpeed, in.forwardSpeed, 15.0f) * 5.4f;
    }
    const float next = angle + (target - angle) * rate;
    return std::clamp(next, -lock, lock);
}

}  // namespace game
