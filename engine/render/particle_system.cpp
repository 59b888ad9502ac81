/*
 * Simulates a bounded pool of particles: update() measures the emitter's velocity, moves and
 * expires the live particles, then spawns those the emission rate owes. Both update() and emit()
 * create particles through spawn(), which uses the current emitter transform and one seeded
 * generator, so the order of calls affects the result. Set the transform before update(), because
 * velocity comes from the positions seen by successive updates; emit() reuses the last measured
 * value.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine::render {

ParticleSystem::ParticleSystem(ParticleSettings settings, std::uint32_t seed)
    : m_settings(std::move(settings)), m_random(seed) {
    m_particles.reserve(m_settings.maxParticles);
}

void ParticleSystem::setEmitterTransform(const glm::mat4& world) { m_emitter = world; }

void ParticleSystem::play() {
    // Calling play() during emission keeps the clock and backlog; they restart only if emission
    // had ended.
    if (!m_emitting) {
        m_emitTime = 0.0f;
        m_emitBacklog = 0.0f;
    }
    m_emitting = true;
}

void ParticleSystem::stop() { m_emitting = false; }

void ParticleSystem::clear() { m_particles.clear(); }

void ParticleSystem::emit(std::size_t count) {
    for (std::size_t i = 0; i < count && m_particles.size() < m_settings.maxParticles; ++i) spawn(m_emitterVelocity);
}

float ParticleSystem::random(float low, float high) {
    // Equal or reversed bounds give low, as the distribution requires ordered bounds.
    if (high <= low) return low;
    return std::uniform_real_distribution<float>(low, high)(m_random);
}

void ParticleSystem::spawn(const glm::vec3& emitterVelocity) {
    const glm::vec3 origin(m_emitter[3]);
    // The tiny offset keeps a zero-length axis from normalizing to NaN; normalizing also removes
    // the transform's scale.
    const glm::vec3 forward = glm::normalize(glm::vec3(m_emitter[2]) + glm::vec3(0.0f, 0.0f, 1e-9f));
    const glm::vec3 side = glm::normalize(glm::vec3(m_emitter[0]) + glm::vec3(1e-9f, 0.0f, 0.0f));
    const glm::vec3 up = glm::cross(forward, side);

    // A direction uniformly spread over the cone's spherical cap.
    const float cosHalf = std::cos(glm::radians(std::clamp(m_settings.coneAngle, 0.0f, 180.0f)));
    // Cap area grows linearly with the cosine, so drawing the cosine spreads directions evenly,
    // while drawing the angle would crowd them around the axis.
    const float cosTheta = random(cosHalf, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random(0.0f, 6.2831853f);
    const glm::vec3 direction = forward * cosTheta + (side * std::cos(phi) + up * std::sin(phi)) * sinTheta;

    Particle particle;
    particle.position = origin;
    if (m_settings.spawnRadius > 0.0f) {
        const glm::vec3 offset(random(-1.0f, 1.0f), random(-1.0f, 1.0f), random(-1.0f, 1.0f));
        particle.position += offset * m_settings.spawnRadius;
    }
    particle.velocity = direction * random(m_settings.speedMin, m_settings.speedMax) +
                        emitterVelocity * m_settings.inheritVelocity;
    // The 1 ms floor keeps the divisions by lifetime in colourOf() and sizeOf() defined.
    particle.lifetime = std::max(random(m_settings.lifetimeMin, m_settings.lifetimeMax), 1e-3f);
    particle.startSize = random(m_settings.startSizeMin, m_settings.startSizeMax);
    m_particles.push_back(particle);
}

void ParticleSystem::update(float dt) {
    if (!(dt > 0.0f)) return;
    const glm::vec3 emitterPosition(m_emitter[3]);
    // The first update has no earlier position to compare, so it reports zero velocity.
    m_emitterVelocity = m_hasPreviousPosition ? (emitterPosition - m_previousEmitterPosition) / dt : glm::vec3(0.0f);
    m_previousEmitterPosition = emitterPosition;
    m_hasPreviousPosition = true;

    // Clamped so that a long step stops a particle instead of reversing it: drag 1.2 with dt 1
    // would otherwise give -0.2.
    const float keep = std::max(0.0f, 1.0f - m_settings.drag * dt);
    for (Particle& particle : m_particles) {
        particle.age += dt;
        particle.velocity = (particle.velocity + m_settings.acceleration * dt) * keep;
        particle.position += particle.velocity * dt;
    }
    // Expiring before spawning frees pool slots for this step's new particles.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!m_emitting) return;
    float emitSeconds = dt;
    if (!m_settings.looping) {
        emitSeconds = std::clamp(m_settings.duration - m_emitTime, 0.0f, dt);
    }
    m_emitTime += dt;
    m_emitBacklog += m_settings.emissionRate * emitSeconds;
    // Only whole particles spawn and the fraction carries over: 40 per second at 0.016 s owes
    // 0.64, then 1.28, which spawns one and keeps 0.28. Whole particles that find the pool full
    // are dropped, not postponed.
    const auto whole = static_cast<std::size_t>(m_emitBacklog);
    m_emitBacklog -= static_cast<float>(whole);
    for (std::size_t i = 0; i < whole && m_particles.size() < m_settings.maxParticles; ++i) spawn(m_emitterVelocity);
    if (!m_settings.looping && m_emitTime >= m_settings.duration) m_emitting = false;
}

glm::vec4 ParticleSystem::colourOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return glm::mix(m_settings.startColour, m_settings.endColour, t);
}

float ParticleSystem::sizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.startSize * (1.0f + (m_settings.endSizeScale - 1.0f) * t);
}

}  // namespace engine::render
