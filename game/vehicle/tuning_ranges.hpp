#pragma once
// The ranges the garage's suspension sliders offer. The car's suspension
// setters take every value through them, whoever gives it (the garage, a
// saved value, another player's car), so a broken value can neither sink
// the car onto its belly nor launch it, and a NaN never reaches the physics.

namespace game {

struct TuningRange {
    float min;
    float max;
};

/// `SetDrop`: added to the 0.21 m suspension travel, m.
inline constexpr TuningRange kDropRange{-0.1f, 0.1f};
/// `SetCamber`: degrees of camber beyond the 1° every wheel has.
inline constexpr TuningRange kCamberRange{-10.0f, 10.0f};
/// `SetRadius`: added to the wheel pivot's 0.79 scale (0.38 m template wheels).
inline constexpr TuningRange kRadiusRange{-0.04f, 0.04f};

/// `v` clamped into `range`; NaN reads as 0 (the base setting), then clamped.
float withinRange(float v, TuningRange range);

/// True when `v` is a number inside `range`.
bool inRange(float v, TuningRange range);

}  // namespace game
