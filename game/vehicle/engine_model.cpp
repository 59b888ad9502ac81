/*
 * Advances the engine by one step, turning the inputs and the current pitch, which stands for the
 * revs, into a new pitch, a drive figure and the bounce and backfire flags. stepEngine copies the
 * pitch into the result and hands it to the forward, reverse or neutral rule, which changes it in
 * place. Nothing is kept here between steps, so the caller must pass the returned pitch back in.
 */
#include "game/vehicle/engine_model.hpp"

#include <algorithm>

namespace game {
namespace {

float torqueFactor(const EngineInputs& in, float pitch) {
    return in.torqueCurve ? in.torqueCurve->evaluate(pitch) : 0.0f;
}

/// The pitch the wheels ask for through an engaged clutch.
float wheelPitch(const EngineInputs& in) {
    // A clutch of 1 is fully disengaged and gives 0. Engaged, rpm 441 at ratio 2.9 gives 50 / 50 =
    // 1; half engaged, 0.5.
    return (1.0f - in.clutch) * (in.rpm / 9.0f + 1.0f) / (145.0f / in.ratio);
}

/// The engine hit a limit: the sound dips and the pitch drops by `drop`.
void bounce(EngineStep& out, float drop) {
    out.bounced = true;
    out.pitch -= drop;
}

void forwardGear(const EngineInputs& in, EngineStep& out, engine::Random& random) {
    const float limit = limiterPitch(in.maxRpm);
    if (in.shifting) {
        if (out.pitch > 0.15f) {
            bounce(out, 0.015f);
            if (random.below(8) == 4 && out.pitch > 0.7f) out.backfire = true;
        }
    } else if (out.pitch >= limit) {
        bounce(out, 0.15f);
    } else if (in.clutch > 0.0f) {
        // The target may lie above the limit so that easing can cross it and reach the bounce
        // below. With a limit of 1 and a target of 1.07, a pitch of 0.995 eases to about 1.002 and
        // drops to about 0.752.
        const float target = std::clamp(wheelPitch(in), 0.1f, limit + 0.07f);
        out.pitch += (target - out.pitch) * 0.09f;
        if (out.pitch < limit) {
            out.pitch += in.throttle / 19.0f * in.clutch * 2.4f;
        } else {
            bounce(out, 0.25f);
            if (random.below(3) == 2 && out.pitch > 0.7f) out.backfire = true;
        }
    }

    if (!passesRevCeiling(in.rpm, in.ratio, in.maxRpm)) {
        out.whp = -30.0f;  // engine braking
    } else if (in.gear == 1 && in.speed <= 20.0f) {
        // Launch: twice the power at standstill, falling towards it with speed.
        out.whp = in.throttle * (1.0f - in.clutch) * (1.0f / (in.speed * 0.5f + 1.0f) + 1.0f) * in.power;
    } else {
        // The torque curve is read at the pitch already moved in this step, whereas reverse reads
        // it before moving the pitch. A boostVolume of 1 adds a quarter to the power.
        out.whp = (1.0f - in.clutch) * in.throttle * in.power * (1.0f + 0.25f * in.boostVolume) *
                  (in.ratio / 6.0f + 0.1f) * torqueFactor(in, out.pitch);
    }
}

void reverseGear(const EngineInputs& in, EngineStep& out, engine::Random& random) {
    const float limit = limiterPitch(in.maxRpm);
    if (passesRevCeiling(in.rpm, in.ratio, in.maxRpm)) {
        // With the automatic gearbox the brake pedal selects reverse, so it also drives the car
        // backwards.
        const float pedal = in.autoGearBox ? in.brake : in.throttle;
        out.whp = (in.ratio / 6.0f + 0.1f) * -pedal * static_cast<float>(in.basePower) * torqueFactor(in, out.pitch);
    } else {
        out.whp = -30.0f;
    }
    const float target = std::clamp(wheelPitch(in), 0.1f, limit + 0.01f);
    out.pitch += (target - out.pitch) * 0.2f;
    if (out.pitch < limit) {
        out.pitch += in.throttle / 19.0f * in.clutch * 4.4f;
    } else {
        bounce(out, 0.15f);
        if (random.below(3) == 2 && out.pitch > 0.7f) out.backfire = true;
    }
}

void neutral(const EngineInputs& in, EngineStep& out, engine::Random& random) {
    out.whp = 0.0f;
    if (in.launchControl) {
        // Holding revs for a start.
        if (out.pitch < 0.75f) {
            // Taken before the throttle is added, so the decay depends on the starting pitch: at
            // full throttle the gain is 0.04 from 0.1 or below and 0.03 above it.
            const bool aboveIdle = out.pitch > 0.1f;
            out.pitch += in.throttle / 25.0f;
            if (aboveIdle) out.pitch -= 0.01f;
        } else {
            bounce(out, 0.13f);
            if (random.below(3) == 2) out.backfire = true;
        }
        return;
    }
    if (out.pitch >= limiterPitch(in.maxRpm)) {
        bounce(out, 0.19f);
        if (random.below(3) == 2 && out.pitch > 0.7f) out.backfire = true;
    } else if (out.pitch > 0.1f) {
        if (in.speed < 20.0f) {
            out.pitch += in.throttle / 19.0f - 0.01f;
        } else {
            out.pitch -= 0.01f;  // at speed the revs fall whatever the throttle
        }
    } else {
        out.pitch += in.throttle / 19.0f;
    }
}

}  // namespace

float limiterPitch(int maxRpm) { return static_cast<float>(maxRpm) / 7000.0f; }

bool passesRevCeiling(float rpm, float ratio, int maxRpm) {
    // With ratio 3 and maxRpm 7000 the right side is 50, so an rpm below 490 passes.
    return rpm / 10.0f + 1.0f < (150.0f / ratio) * limiterPitch(maxRpm);
}

EngineStep stepEngine(const EngineInputs& in, float pitch, engine::Random& random) {
    EngineStep out;
    out.pitch = pitch;
    if (in.gear >= 1) {
        forwardGear(in, out, random);
    } else if (in.gear == -1) {
        reverseGear(in, out, random);
    } else {
        neutral(in, out, random);
    }
    return out;
}

}  // namespace game
