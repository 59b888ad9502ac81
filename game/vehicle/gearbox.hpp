#pragma once
// Gear ratios and the automatic gearbox's shift points.

#include <span>

namespace game {

/// The ratio of `gear`: entry gear − 1 for a forward gear, the first gear's
/// in reverse and in neutral. A gear beyond the list reads the top gear's.
/// `gears` must not be empty.
float ratioOf(std::span<const float> gears, int gear);

struct AutoShift {
    bool up = false;
    bool down = false;
};

/// The automatic gearbox's decision for a forward `gear` with engine `pitch`
/// at `speed` (`Speed`), not shifting: up above MaxRPM / 7200 once the speed
/// passes 70 / ratio, down below two thirds of that under 50 / ratio.
AutoShift autoShift(int gear, float ratio, float pitch, float speed, int maxRpm);

}  // namespace game
