#include "engine/physics/tyre_force.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::physics {

namespace {

// m/s: the rim speed is solved to this precision (a force error of about 1 N).
constexpr float kRimSpeedTolerance = 1e-4f;
constexpr int kMaxRootIterations = 40;

// Limits a tyre force to what stops `mass` sliding at `slidingSpeed` within
// one step, so that explicit integration can never reverse the slide.
float stopWithinStep(float force, float slidingSpeed, float mass, float dt) {
    if (std::isinf(mass)) return force;  // a kinematic body: nothing to overshoot
    const float limit = mass * std::fabs(slidingSpeed) / dt;
    return std::clamp(force, -limit, limit);
}

// Root of f in [lo, hi] with f(lo) ≤ 0 ≤ f(hi): regula falsi with the
// Illinois modification, which keeps both ends moving.
template <typename F>
float findRoot(float lo, float hi, const F& f) {
    float flo = f(lo);
    float fhi = f(hi);
    if (flo >= 0.0f) return lo;
    if (fhi <= 0.0f) return hi;
    int lastMoved = 0;
    for (int i = 0; i < kMaxRootIterations && hi - lo > kRimSpeedTolerance; ++i) {
        const float x = std::clamp((lo * fhi - hi * flo) / (fhi - flo), lo, hi);
        const float fx = f(x);
        if (fx == 0.0f) return x;
        if (fx < 0.0f) {
            lo = x;
            flo = fx;
            if (lastMoved < 0) fhi *= 0.5f;
            lastMoved = -1;
        } else {
            hi = x;
            fhi = fx;
            if (lastMoved > 0) flo *= 0.5f;
            lastMoved = 1;
        }
    }
    return 0.5f * (lo + hi);
}

}  // namespace

SlipForces combinedFriction(float slidingSlip, float sidewaysSlip, const FrictionCurve& forward,
                            const FrictionCurve& sideways, float load) {
    // Each slip in units of its own extremum slip; their length is the
    // combined slip at which both curves are read.
    const float nx = std::fabs(slidingSlip) / forward.extremumSlip;
    const float ny = std::fabs(sidewaysSlip) / sideways.extremumSlip;
    const float combined = std::sqrt(nx * nx + ny * ny);  // slips are small: no overflow to guard against
    if (combined <= 0.0f || load <= 0.0f) return {};
    const float forwardMagnitude =
        nx / combined * curveValue(forward, combined * forward.extremumSlip) * forward.stiffness * load;
    const float sidewaysMagnitude =
        ny / combined * curveValue(sideways, combined * sideways.extremumSlip) * sideways.stiffness * load;
    return {std::copysign(forwardMagnitude, -slidingSlip), std::copysign(sidewaysMagnitude, -sidewaysSlip)};
}

TyreStep solveTyre(const TyreContact& contact, const WheelSpin& wheel, float dt) {
    const float r = wheel.radius;
    const float v = contact.forwardSpeed;
    const float rimMass = wheel.inertia / (r * r);     // kg: the wheel's inertia felt at the rim
    const float rimDrag = wheel.dampingRate / (r * r);  // N per m/s of rim speed
    const float startRim = wheel.angularVelocity * r;   // m/s
    const float sidewaysSlip = std::atan2(contact.sidewaysSpeed, std::max(std::fabs(v), kMinSlipSpeed));

    // Slip of the ground against the rim, positive when the ground is faster.
    const auto slidingSlipAt = [&](float rim) {
        return (v - rim) / std::max({std::fabs(v), std::fabs(rim), kMinSlipSpeed});
    };
    const auto forcesAt = [&](float rim) {
        SlipForces f = combinedFriction(slidingSlipAt(rim), sidewaysSlip, contact.forward, contact.sideways,
                                        contact.load);
        f.forward = stopWithinStep(f.forward, v - rim, contact.forwardStopMass, dt);
        f.sideways = stopWithinStep(f.sideways, contact.sidewaysSpeed, contact.sidewaysStopMass, dt);
        return f;
    };
    // Rim force balance at the end of the step (N): zero at the solution.
    //   rimMass·(rim − startRim)/dt = motor/r − tyre force − brake/r − rimDrag·rim
    const auto imbalance = [&](float rim, float brakeForce) {
        return rimMass * (rim - startRim) / dt + rimDrag * rim + brakeForce - wheel.motorTorque / r +
               forcesAt(rim).forward;
    };

    TyreStep out;
    float rim = 0.0f;
    // The brake is friction: it holds the wheel still if the torque needed to
    // do so is within its reach, otherwise it slips at full torque.
    float brakeForce = 0.0f;  // N at the rim, opposing the direction the wheel ends up turning
    if (wheel.brakeTorque > 0.0f) {
        const float holding =
            wheel.motorTorque - r * forcesAt(0.0f).forward + wheel.inertia * wheel.angularVelocity / dt;
        if (std::fabs(holding) <= wheel.brakeTorque) {
            out.locked = true;
        } else {
            brakeForce = std::copysign(wheel.brakeTorque, holding) / r;
        }
    }
    if (!out.locked) {
        // The tyre force is bounded by its peak, which brackets the root.
        const float peak = peakGrip(contact.forward) * contact.load;
        const float free = rimMass * startRim / dt + wheel.motorTorque / r - brakeForce;
        const float stiffness = rimMass / dt + rimDrag;
        float lo = (free - peak) / stiffness;
        float hi = (free + peak) / stiffness;
        if (brakeForce > 0.0f) lo = std::max(lo, 0.0f);
        if (brakeForce < 0.0f) hi = std::min(hi, 0.0f);
        // Search on the side the wheel is driven to from where it was: where
        // several spins balance (past the curve's peak), this keeps the one
        // the wheel reaches first.
        if (startRim > lo && startRim < hi) {
            if (imbalance(startRim, brakeForce) < 0.0f) {
                lo = startRim;
            } else {
                hi = startRim;
            }
        }
        rim = findRoot(lo, hi, [&](float x) { return imbalance(x, brakeForce); });
    }

    const SlipForces forces = forcesAt(rim);
    const float slidingSlip = slidingSlipAt(rim);
    out.angularVelocity = rim / r;
    out.forwardForce = forces.forward;
    out.sidewaysForce = forces.sideways;
    // Reported against the direction of travel, so that a wheel outrunning
    // the ground reads negative going forwards and backwards alike.
    out.forwardSlip = (v + rim >= 0.0f) ? slidingSlip : -slidingSlip;
    out.sidewaysSlip = sidewaysSlip;
    assert(std::isfinite(out.angularVelocity) && std::isfinite(out.forwardForce) &&
           std::isfinite(out.sidewaysForce));
    return out;
}

}  // namespace engine::physics
