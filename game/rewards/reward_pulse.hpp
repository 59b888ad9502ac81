#pragma once
// The pulses of the free-cash buttons, as functions of game time t (s).

#include <cmath>

namespace game {

/// The reward button's uniform scale, 0.8..1.0, one pulse per 0.6 s.
inline float rewardButtonScale(double t) {
    const double u = std::fmod(t / 1.5, 0.4);
    return static_cast<float>(1.0 - std::abs(u - 0.2));
}

/// The watch-video buttons' extra scale, 0..0.1, one pulse per 0.4 s.
inline float watchVideoBounce(double t) {
    const double v = std::fmod(t * 0.5, 0.2);
    return static_cast<float>(0.1 - std::abs(v - 0.1));
}

}  // namespace game
