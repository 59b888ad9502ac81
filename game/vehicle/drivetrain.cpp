/*
 * Computes clutch, axle torques, gear limit and brakes from the arguments alone, so the caller
 * must carry the returned clutch and gear into the next step.
 */
#include "game/vehicle/drivetrain.hpp"

namespace game {

float engageClutch(float clutch, float speed) {
    const float k = speed < 20.0f ? 0.09f : 0.4f;
    return clutch - clutch * k;
}

AxleTorques motorTorques(float whp, float driveTrain) {
    // With whp 100 and driveTrain 0.25, each front wheel gets 900 and each rear wheel 300.
    return {whp * (1.0f - driveTrain) * kWheelTorquePerWhp, driveTrain * whp * kWheelTorquePerWhp};
}

bool aboveGearTopSpeed(int gear, float ratio, float speed, float forwardSpeed) {
    return gear > 0 && forwardSpeed > 0.0f && speed >= 110.0f / ratio;
}

BrakeStep brakesAndDriveSelection(const BrakeInputs& in) {
    BrakeStep out;
    out.gear = in.gear;
    if (!in.autoGearBox || in.forwardSpeed > 0.1f) {
        out.front = in.brake * 2200.0f;
        out.rear = in.handbrake * 5000.0f + in.brake * 1000.0f;
        if (in.autoGearBox && out.gear < 0) out.gear = 1;
    } else {
        out.front = 0.0f;
        out.rear = in.handbrake * 5000.0f;
        // Throttle wins if both pedals are pressed; with neither, the gear stays.
        if (in.throttle != 0.0f) {
            out.gear = 1;
        } else if (in.brake > 0.0f) {
            out.gear = -1;
        }
    }
    return out;
}

}  // namespace game
