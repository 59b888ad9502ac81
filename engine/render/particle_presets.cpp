/*
 * Fills in a fresh ParticleSettings by value for each look, so callers can tune their copy freely.
 * Fields left unset keep the struct's defaults, looping among them. Smoke and snow flow from
 * play() through their emission rate; flame and sparks have a rate of 0 and appear only through
 * emit().
 */
#include "engine/render/particle_presets.hpp"

namespace engine::render {

ParticleSettings tyreSmoke() {
    ParticleSettings s;
    // At 40 per second and at most 3 s of life, 120 puffs are alive, leaving 40 for bursts.
    s.maxParticles = 160;
    s.emissionRate = 40.0f;
    s.lifetimeMin = 1.5f;
    s.lifetimeMax = 3.0f;
    s.speedMin = 0.5f;
    s.speedMax = 1.5f;
    s.coneAngle = 35.0f;
    s.spawnRadius = 0.15f;
    s.acceleration = {0.0f, 0.45f, 0.0f};  // warm smoke rises a little
    // Drag against the lift settles the rise near 0.45 / 1.2 = 0.375 m/s.
    s.drag = 1.2f;
    s.inheritVelocity = 0.25f;
    s.startSizeMin = 0.6f;
    s.startSizeMax = 0.9f;
    s.endSizeScale = 4.5f;
    s.startColour = {0.92f, 0.92f, 0.93f, 0.55f};
    s.endColour = {0.85f, 0.86f, 0.88f, 0.0f};
    s.lit = true;
    s.blend = ParticleBlend::Alpha;
    return s;
}

ParticleSettings exhaustFlame() {
    ParticleSettings s;
    s.maxParticles = 48;
    s.emissionRate = 0.0f;  // bursts on backfire
    s.lifetimeMin = 0.06f;
    s.lifetimeMax = 0.12f;
    s.speedMin = 3.0f;
    s.speedMax = 6.0f;
    s.coneAngle = 8.0f;
    // Full inheritance keeps the flame at the tip of a moving car.
    s.inheritVelocity = 1.0f;
    s.startSizeMin = 0.18f;
    s.startSizeMax = 0.28f;
    s.endSizeScale = 0.4f;
    s.startColour = {0.45f, 0.6f, 1.0f, 1.0f};
    s.endColour = {1.0f, 0.45f, 0.1f, 0.0f};
    s.emissive = 3.0f;
    s.stretch = 0.03f;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings crashSparks() {
    ParticleSettings s;
    s.maxParticles = 120;
    s.emissionRate = 0.0f;  // bursts on impact
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 3.0f;
    s.speedMax = 9.0f;
    s.coneAngle = 70.0f;
    s.acceleration = {0.0f, -9.81f, 0.0f};
    s.drag = 0.5f;
    s.inheritVelocity = 0.5f;
    s.startSizeMin = 0.03f;
    s.startSizeMax = 0.06f;
    s.endSizeScale = 0.5f;
    s.startColour = {1.0f, 0.9f, 0.55f, 1.0f};
    s.endColour = {1.0f, 0.35f, 0.05f, 0.0f};
    s.emissive = 4.0f;
    // A spark at 9 m/s is stretched by 9 * 0.04 = 0.36 m.
    s.stretch = 0.04f;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings snowfall() {
    ParticleSettings s;
    // 450 per second at a mid-range life of 5.75 s keeps about 2590 flakes alive.
    s.maxParticles = 2800;
    s.emissionRate = 450.0f;
    s.lifetimeMin = 5.0f;
    s.lifetimeMax = 6.5f;
    s.speedMin = 1.6f;
    s.speedMax = 2.6f;
    s.coneAngle = 12.0f;
    s.spawnRadius = 24.0f;
    // No downward pull here: the fall comes from start speed alone, so the emitter's +Z must point
    // down.
    s.acceleration = {0.35f, 0.0f, 0.2f};  // a light breeze
    s.startSizeMin = 0.15f;
    s.startSizeMax = 0.25f;
    s.startColour = {1.0f, 1.0f, 1.0f, 0.9f};
    s.endColour = {1.0f, 1.0f, 1.0f, 0.6f};
    s.lit = true;
    s.blend = ParticleBlend::Alpha;
    return s;
}

}  // namespace engine::render
