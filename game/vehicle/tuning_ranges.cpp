/*
 * Clamps or tests a value against inclusive bounds.
 */
#include "game/vehicle/tuning_ranges.hpp"

#include <algorithm>
#include <cmath>

namespace game {

// Comparisons with NaN are false, so std::clamp alone would return it.
float withinRange(float v, TuningRange range) { return std::clamp(std::isnan(v) ? 0.0f : v, range.min, range.max); }

// NaN fails the first comparison.
bool inRange(float v, TuningRange range) { return v >= range.min && v <= range.max; }

}  // namespace game
