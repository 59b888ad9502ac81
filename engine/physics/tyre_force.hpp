#pragma once
// One wheel's contact patch over one physics step: the wheel's spin against
// the ground, the two slips and the friction forces, combined in a friction
// ellipse. Pure maths; the equations are in docs/WHEEL_MODEL.md.

#include "engine/physics/friction_curve.hpp"

namespace engine::physics {

/// m/s. Slips are measured against at least this speed, so that they stay
/// finite (and small) on a car at rest.
inline constexpr float kMinSlipSpeed = 1.0f;

/// What the ground sees of the wheel at the start of the step.
struct TyreContact {
    float forwardSpeed = 0.0f;   ///< m/s, contact point relative to the ground, along the wheel's forward direction.
    float sidewaysSpeed = 0.0f;  ///< m/s, along the wheel's right direction (positive: sliding right).
    float load = 0.0f;           ///< N, ≥ 0, the suspension force pressing the tyre on the ground.
    /// kg: this wheel's share of the body's effective mass at the contact
    /// point, along the forward and the sideways direction. A tyre force never
    /// exceeds what stops that mass sliding within the step, which keeps the
    /// explicit integration of a stiff tyre from overshooting. Infinite: no
    /// limit (a kinematic body).
    float forwardStopMass = 0.0f;
    float sidewaysStopMass = 0.0f;
    FrictionCurve forward;
    FrictionCurve sideways;
};

/// The wheel's own state and the torques acting on it during the step.
struct WheelSpin {
    float angularVelocity = 0.0f;  ///< rad/s, positive when rolling forwards.
    float radius = 0.34f;          ///< m, > 0.
    float inertia = 1.156f;        ///< kg·m², > 0.
    float motorTorque = 0.0f;      ///< N·m, positive drives forwards.
    float brakeTorque = 0.0f;      ///< N·m, ≥ 0, friction torque opposing the spin.
    float dampingRate = 0.25f;     ///< N·m·s/rad, ≥ 0, spin drag.
};

struct TyreStep {
    float angularVelocity = 0.0f;  ///< rad/s at the end of the step.
    bool locked = false;           ///< The brake held the wheel still (angular velocity exactly 0).
    float forwardForce = 0.0f;     ///< N on the body along the wheel's forward direction.
    float sidewaysForce = 0.0f;    ///< N on the body along the wheel's right direction.
    /// Negative when the wheel spins faster than the ground moves under it
    /// (driving), positive when slower (braking); about −1 to 2.
    float forwardSlip = 0.0f;
    /// rad, slip angle of the contact patch, positive when it slides right; ±π/2.
    float sidewaysSlip = 0.0f;
};

struct SlipForces {
    float forward = 0.0f;   ///< N, opposing the forward slip.
    float sideways = 0.0f;  ///< N, opposing the sideways slip.
};

/// Friction forces on the body for a pair of slips, with the friction
/// ellipse. `slidingSlip` is positive when the ground runs forwards faster
/// than the rim (the force then points backwards); `sidewaysSlip` is positive
/// when the patch slides right. Each slip alone gives exactly its curve ×
/// stiffness × load; together each force is scaled down so that
/// (F_fwd / curve_fwd)² + (F_side / curve_side)² = 1 at the combined slip.
SlipForces combinedFriction(float slidingSlip, float sidewaysSlip, const FrictionCurve& forward,
                            const FrictionCurve& sideways, float load);

/// Advances the wheel's spin over `dt` seconds against the ground (implicitly:
/// the spin at the end of the step balances motor, brake, drag and tyre
/// force) and returns the forces the tyre puts on the body. With zero load it
/// is the free spin of a wheel in the air.
TyreStep solveTyre(const TyreContact& contact, const WheelSpin& wheel, float dt);

}  // namespace engine::physics
