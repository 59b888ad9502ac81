/*
 * Looks up gear ratios and turns pitch and speed into shift requests, keeping no state.
 */
#include "game/vehicle/gearbox.hpp"

#include <algorithm>

namespace game {

float ratioOf(std::span<const float> gears, int gear) {
    const int last = static_cast<int>(gears.size()) - 1;
    return gears[static_cast<std::size_t>(std::clamp(gear - 1, 0, last))];
}

AutoShift autoShift(int gear, float ratio, float pitch, float speed, int maxRpm) {
    AutoShift out;
    // With maxRpm 7200 and ratio 2, up needs pitch above 1 and speed above 35, down needs pitch
    // below 0.667 and speed below 25, so both are never set together.
    const float upPitch = static_cast<float>(maxRpm) / 7200.0f;
    if (gear < 1) return out;
    if (pitch > upPitch && speed > 70.0f / ratio) out.up = true;
    if (gear >= 2 && pitch < upPitch / 1.5f && speed < 50.0f / ratio) out.down = true;
    return out;
}

}  // namespace game
