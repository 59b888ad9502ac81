#pragma once
// The engine of a car, which is not a rotating mass: its speed is the playback
// pitch of the engine sound (pitch × 7000 = rpm), pulled each physics step
// towards the speed the driven wheels imply and revved by the throttle where
// the clutch lets it. From the pitch, the gear, the clutch and the throttle it
// gives the drive-torque figure `WHP` of the step.
//
// All rules are per physics step of 0.02 s.

#include "engine/core/random.hpp"
#include "game/vehicle/torque_curve.hpp"

namespace game {

/// Engine pitch at `MaxRPM`: the rev limit.
float limiterPitch(int maxRpm);

/// What the engine rules read of the car in a step.
struct EngineInputs {
    int gear = 0;               ///< −1 reverse, 0 neutral, 1.. forward
    float ratio = 1.0f;         ///< > 0: the ratio of `gear` (first gear's in reverse)
    bool shifting = false;      ///< a gear change is in progress
    float clutch = 0.0f;        ///< 0 engaged .. 1 disengaged
    float throttle = 0.0f;      ///< 0..1
    float brake = 0.0f;         ///< 0..1, the reverse accelerator with the automatic gearbox
    bool autoGearBox = false;
    bool launchControl = false;
    float rpm = 0.0f;           ///< mean |rotation rate| of the driven wheels, rev/min
    float speed = 0.0f;         ///< `Speed`: body speed (m/s) × 2.4
    int maxRpm = 7000;          ///< rev limit, rpm
    float power = 0.0f;         ///< SHP + THP, plus NOS_Power while NOS is on
    int basePower = 0;          ///< SHP + THP (reverse ignores NOS)
    float boostVolume = 0.0f;   ///< volume of the full-boost sound, 0..0.7 on a turbo car
    const TorqueCurve* torqueCurve = nullptr;  ///< `HP`; null reads as factor 0
};

struct EngineStep {
    float pitch = 0.0f;   ///< the engine pitch after the step
    float whp = 0.0f;     ///< drive-torque figure; the wheels get 12 × this, split by `DriveTrain`
    bool bounced = false; ///< the engine hit a limit: its volume drops to 0.3 for this step
    bool backfire = false;///< a backfire is due (after the bounce)
};

/// Whether the driven wheels turn slower than gear `ratio` allows.
bool passesRevCeiling(float rpm, float ratio, int maxRpm);

/// One step of the engine pitch and drive torque, starting from `pitch`.
/// Draws rnd(n) from `random` for the backfire chances.
EngineStep stepEngine(const EngineInputs& in, float pitch, engine::Random& random);

}  // namespace game
