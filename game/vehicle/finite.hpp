#pragma once
// Anyone may write the car's public fields (a script, a broken save, a remote
// call), so the rules that feed the physics and the sounds read a value that
// is not a number as 0.

#include <cmath>

namespace game {

inline float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace game
