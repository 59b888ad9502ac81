/*
 * Guards the car's driving code against unusable state in two independent passes: one reports
 * absent parts as text and leaves the car unchanged, the other rewrites the numeric inputs in
 * place. The report doubles as a yes-or-no test, since canShift takes an empty string to mean that
 * a shift may go ahead. Neither pass relies on the other having run.
 */
#include "game/vehicle/car_guards.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/vehicle/car.hpp"

namespace game {
namespace {

// std::clamp would hand NaN back, because every comparison with it is false, so NaN is caught
// first. Infinities need no such test: a throttle of positive infinity becomes 1.
float clampedOrZero(float v, float lo, float hi) { return std::isnan(v) ? 0.0f : std::clamp(v, lo, hi); }

/// Large enough for any engine, small enough that power × torque stays finite.
constexpr float kMostNosPower = 1e5f;
/// Far beyond any level's grip reduction.
constexpr float kMostSnow = 1e3f;

}  // namespace

std::string missingDriveParts(const Car& car) {
    std::string missing;
    const auto need = [&missing](bool present, std::string_view what) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += what;
    };
    need(car.FL != nullptr, "FL/Collider with a wheel collider");
    need(car.FR != nullptr, "FR/Collider with a wheel collider");
    need(car.RL != nullptr, "RL/Collider with a wheel collider");
    need(car.RR != nullptr, "RR/Collider with a wheel collider");
    need(car.RevEngineSound != nullptr, "RevEngineSound");
    need(car.TurboSound != nullptr, "TurboSound");
    need(car.FullBoostSound != nullptr, "FullBoostSound");
    // std::all_of is true for an empty range, hence the separate test. One zero, negative,
    // infinite or NaN ratio fails the whole set.
    need(!car.gears.empty() && std::all_of(car.gears.begin(), car.gears.end(),
                                           [](float r) { return r > 0.0f && std::isfinite(r); }),
         "gears with positive ratios");
    return missing;
}

void keepInputsInRange(Car& car) {
    car.ThrottleValue = clampedOrZero(car.ThrottleValue, 0.0f, 1.0f);
    car.BrakeValue = clampedOrZero(car.BrakeValue, 0.0f, 1.0f);
    car.EBrakeValue = clampedOrZero(car.EBrakeValue, 0.0f, 1.0f);
    car.ClutchValue = clampedOrZero(car.ClutchValue, 0.0f, 1.0f);
    car.SteerValue = clampedOrZero(car.SteerValue, -1.0f, 1.0f);
    car.DriveTrain = clampedOrZero(car.DriveTrain, 0.0f, 1.0f);
    car.NOS_Power = clampedOrZero(car.NOS_Power, 0.0f, kMostNosPower);
    car.Snow = clampedOrZero(car.Snow, 0.0f, kMostSnow);
}

}  // namespace game
