#pragma once
// The drivetrain rules of the driving step that are not the engine itself:
// the clutch, the torque split between the axles, the gear's top speed, and
// the brakes with the automatic gearbox's choice between first and reverse.
// All rules are per physics step of 0.02 s.

namespace game {

/// Torque figure to wheel torque: each driven wheel gets `WHP` × this share.
inline constexpr float kWheelTorquePerWhp = 12.0f;

/// The clutch engages by a fraction of what is left each step: slowly when
/// pulling away (`Speed` < 20), quickly at speed.
float engageClutch(float clutch, float speed);

struct AxleTorques {
    float front = 0.0f;  ///< N·m on each front wheel
    float rear = 0.0f;   ///< N·m on each rear wheel
};

/// `driveTrain` is the rear axle's share, 0 (front drive) .. 1 (rear drive).
AxleTorques motorTorques(float whp, float driveTrain);

/// The driven axle for the `rpm` figure: front when less than half the torque goes rear.
inline bool drivenAxleIsFront(float driveTrain) { return driveTrain < 0.5f; }

/// Whether the gear's top speed is reached (`Speed` ≥ 110 / ratio) while
/// rolling forwards (`forwardSpeed` vz > 0, m/s): the step then brakes the
/// body with 20000 N against its forward axis. A car sliding backwards in a
/// forward gear (after a spin) is left alone, since that force would push it
/// ever faster backwards.
bool aboveGearTopSpeed(int gear, float ratio, float speed, float forwardSpeed);
inline constexpr float kGearTopSpeedDrag = 20000.0f;  ///< N, against the car's forward axis

/// Extra drag while braking forwards: N per unit of brake pedal.
inline constexpr float kBrakeDrag = 1000.0f;
/// Above this forward speed (m/s) the brake drag acts.
inline constexpr float kBrakeDragMinSpeed = 2.0f;

struct BrakeInputs {
    bool autoGearBox = false;
    float forwardSpeed = 0.0f;  ///< vz, m/s in the car's axes (positive forwards)
    float throttle = 0.0f;
    float brake = 0.0f;
    float handbrake = 0.0f;
    int gear = 0;
};

struct BrakeStep {
    float front = 0.0f;  ///< N·m brake torque on each front wheel
    float rear = 0.0f;   ///< N·m on each rear wheel
    int gear = 0;        ///< the gear after the automatic drive selection
};

/// Brake torques; with the automatic gearbox at standstill or rolling
/// backwards (vz ≤ 0.1) the brake pedal selects reverse and the throttle
/// first gear, and rolling forwards leaves reverse for first.
BrakeStep brakesAndDriveSelection(const BrakeInputs& in);

}  // namespace game
