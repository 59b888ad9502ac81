#pragma once
// Front-wheel steering, per physics step. The lock shrinks with speed, and in
// the forward gears a counter-steer term turns the wheels into a slide by
// itself (sliding right, positive vx, steers right).

namespace game {

struct SteeringInputs {
    float steer = 0.0f;        ///< `SteerValue`, −1..1, positive right
    int steerLock = 40;        ///< `SteerLock`, degrees
    float sidewaysSpeed = 0.0f;///< vx, m/s in the car's axes, positive right
    float forwardSpeed = 0.0f; ///< vz, m/s, positive forwards
    float speed = 0.0f;        ///< `Speed`
    bool reverse = false;      ///< `gear` < 0
    bool bot = false;          ///< `AI`
};

/// The wheel's next steering angle (degrees, positive right) from its current one.
float steerWheel(float angle, const SteeringInputs& in);

}  // namespace game
