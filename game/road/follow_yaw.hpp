#pragma once
// The follow camera's swing: how far its yaw moves towards the yaw it wants
// in one physics step.

namespace game {

/// The signed angle from `current` to `wanted` (degrees) the shorter way
/// round, in (−180, 180]; exactly opposite counts as +180.
float shortestYawDelta(float current, float wanted);

/// `current` moved by the shortest delta times clamp(damping / 50, 0, 1).
float dampedYaw(float current, float wanted, float damping);

}  // namespace game
