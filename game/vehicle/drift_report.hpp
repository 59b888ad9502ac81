#pragma once
// The rule by which a car counts as drifting for the scorer: both rear wheels
// on the ground and sliding sideways, at speed, in a forward gear.

#include <optional>

#include "engine/physics/components/wheel_collider_component.hpp"

namespace game {

struct DriftReportInputs {
    /// The rear wheels' ground contacts; empty while a wheel is in the air.
    std::optional<engine::physics::WheelGroundHit> rearRight;
    std::optional<engine::physics::WheelGroundHit> rearLeft;
    float speed = 0.0f;  ///< the car's `Speed` (body speed in m/s × 2.4)
    int gear = 0;        ///< −1 reverse, 0 neutral, ≥ 1 forward
};

/// Slower than this `Speed` nothing counts as a drift.
inline constexpr float kDriftMinSpeed = 20.0f;
/// A rear wheel drifts when its sideways slip is larger than this in magnitude.
inline constexpr float kDriftMinSlip = 0.4f;

bool countsAsDrifting(const DriftReportInputs& in);

}  // namespace game
