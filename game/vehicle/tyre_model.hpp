#pragma once
// Tyre grip rules: every physics step the car rewrites the stiffness of each
// wheel's forward and sideways friction curve from the wheel's slips, the
// car's slide, the handbrake and the level's snow. The curve shapes stay as
// the car template set them.
//
// Slide ratio r = vx / (|vz| + 1), with vx, vz the body velocity (m/s) in the
// car's axes (x right, z forward). The drift angle shown to the player is
// r × 40 degrees; the tyre rules use the slide angle A = |r × 90|.

#include "engine/core/math.hpp"

namespace game {

float slideRatio(const engine::Vec3& localVelocity);

/// Degrees, −90..90, positive when sliding to the right.
float driftAngle(const engine::Vec3& localVelocity);

struct TyreInputs {
    bool frontWheel = false;
    float sidewaysSpeed = 0.0f;  ///< vx, m/s, positive right
    float forwardSpeed = 0.0f;   ///< vz, m/s, positive forwards
    float forwardSlip = 0.0f;    ///< sf, as the wheel model reports it
    float sidewaysSlip = 0.0f;   ///< ss, as the wheel model reports it
    float throttle = 0.0f;       ///< 0..1
    float handbrake = 0.0f;      ///< 0..1; any non-zero value counts as pulled
    float snow = 0.0f;           ///< ≥ 0; grip is divided by snow + 1 (negative reads as 0)
    float kick = 0.0f;           ///< `ebrake_kick`, 1 just after a handbrake release, falling to 0
};

struct TyreStiffness {
    float forward = 0.0f;
    float sideways = 0.0f;
};

// Both models read a NaN or infinite input as 0 and return finite,
// non-negative stiffness whatever they are given.

/// The everyday tyres: grip falls with slide and slip, the rear lets go on
/// the handbrake and regains grip at large slide angles with the throttle open.
TyreStiffness normalTyreStiffness(const TyreInputs& in);

/// Race tyres: more grip, no slide-angle terms, and the handbrake takes the
/// rear's sideways grip almost to nothing.
TyreStiffness raceTyreStiffness(const TyreInputs& in);

/// The kick that loosens the rear when the handbrake is let go: `kick`
/// (`ebrake_kick`) is 1 in the first step after a release, then 0.04 less each
/// step; `kicked` (`ebrake_kicked`) is set once the kick of a release was given.
void stepHandbrakeKick(float& kick, bool& kicked, float handbrake);

/// Sideways push on the body that keeps a slide going while the throttle is
/// open: N along the car's right axis (0 unless |vx| > 1 m/s).
float driftPush(float sidewaysSpeed, float throttle);

}  // namespace game
