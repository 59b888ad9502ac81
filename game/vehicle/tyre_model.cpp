#include "game/vehicle/tyre_model.hpp"

#include <algorithm>
#include <cmath>

#include "game/vehicle/finite.hpp"

namespace game {
namespace {

/// Every stiffness is divided by this; the rules rely on it being at least 1.
float snowDivisor(float snow) { return std::max(snow, 0.0f) + 1.0f; }

/// A script or a broken save can put anything into the car's fields; the
/// wheel only takes finite, non-negative stiffness, so the rules read NaN
/// and infinity as 0 and the throttle within its 0..1.
TyreInputs sanitised(TyreInputs in) {
    for (float* v : {&in.sidewaysSpeed, &in.forwardSpeed, &in.forwardSlip, &in.sidewaysSlip, &in.throttle,
                     &in.handbrake, &in.snow, &in.kick}) {
        *v = finiteOrZero(*v);
    }
    in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    return in;
}

TyreStiffness nonNegative(TyreStiffness out) {
    return {std::max(finiteOrZero(out.forward), 0.0f), std::max(finiteOrZero(out.sideways), 0.0f)};
}

float slideAngle(float vx, float vz) { return std::abs(vx / (std::abs(vz) + 1.0f) * 90.0f); }

}  // namespace

float slideRatio(const engine::Vec3& v) { return v.x / (std::abs(v.z) + 1.0f); }

float driftAngle(const engine::Vec3& v) { return std::clamp(slideRatio(v) * 40.0f, -90.0f, 90.0f); }

TyreStiffness normalTyreStiffness(const TyreInputs& raw) {
    const TyreInputs in = sanitised(raw);
    const float s = snowDivisor(in.snow);
    const float k = in.kick;
    const float vx = in.sidewaysSpeed;
    const float vzAbs = std::abs(in.forwardSpeed);
    const float angle = slideAngle(vx, in.forwardSpeed);
    TyreStiffness out;

    if (in.frontWheel) {
        const float c = std::clamp(vx, -vzAbs, vzAbs);
        out.sideways =
            3.1f / (std::abs(c / 6.0f) / (vzAbs + 1.0f) * 3.0f + 1.0f) / (std::abs(in.forwardSlip * 1.4f) + 1.2f) / s;
    } else if (in.handbrake != 0.0f) {
        out.sideways = 0.4f / s;
    } else {
        // The left-hand bound is tighter than the right: a slide to the left
        // loses less rear grip than one to the right at the same |vx|.
        const float c = std::clamp(vx, -vzAbs / 2.8f, vzAbs);
        out.sideways = 2.7f / (std::abs(c / 2.8f) / (vzAbs + 1.0f) * 0.6f + 1.0f) /
                       (std::abs(in.forwardSlip * 5.8f) + 1.2f) / s / (k + 1.0f);
        if (angle >= 130.0f) out.sideways *= in.throttle / 1.1f + 1.0f;
        if (angle >= 145.0f) out.sideways *= 1.5f;
    }

    out.forward = 3.6f / (std::abs(2.0f * in.sidewaysSlip) + 1.0f) / s / (2.0f * k + 1.0f);
    if (angle >= 140.0f) out.forward /= 1.1f;
    return nonNegative(out);
}

TyreStiffness raceTyreStiffness(const TyreInputs& raw) {
    const TyreInputs in = sanitised(raw);
    const float s = snowDivisor(in.snow);
    const float slip = std::abs(in.forwardSlip * 1.1f) + 1.9f;
    TyreStiffness out;
    if (in.frontWheel) {
        out.sideways = 3.2f / slip / s;
    } else if (in.handbrake != 0.0f) {
        out.sideways = 0.1f;  // locked rear: not divided by the snow
    } else {
        out.sideways = 9.0f / slip / s;
    }
    out.forward = 5.6f / (std::abs(in.sidewaysSlip * 1.4f) + 1.0f) / s / (in.kick + 1.0f);
    return nonNegative(out);
}

void stepHandbrakeKick(float& kick, bool& kicked, float handbrake) {
    if (kick > 0.0f) kick -= 0.04f;
    if (handbrake != 0.0f) {
        kicked = false;
    } else if (!kicked) {
        kick = 1.0f;
        kicked = true;
    }
}

float driftPush(float sidewaysSpeed, float throttle) {
    if (!(std::abs(sidewaysSpeed) > 1.0f)) return 0.0f;
    return std::clamp(sidewaysSpeed, -2.0f, 2.0f) * 1500.0f * throttle;
}

}  // namespace game
