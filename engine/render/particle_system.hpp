#pragma once
// A CPU particle pool: an emitter that spawns camera-facing billboards,
// simulated in world space. The renderer draws every system's particles with
// one instanced draw per blend mode.
//
// States: play() starts emitting (emissionRate per second; a non-looping
// system stops emitting after `duration`). stop() ends emission; particles
// already out live on. isPlaying() is true while emitting or while any
// particle is alive; emit(n) adds a burst in any state.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

enum class ParticleBlend { Alpha, Additive };

struct ParticleSettings {
    std::size_t maxParticles = 200;  ///< pool size; emission beyond it is dropped
    float emissionRate = 10.0f;      ///< particles per second while emitting
    bool looping = true;
    float duration = 1.0f;  ///< seconds of emission for a non-looping system
    float lifetimeMin = 1.0f;  ///< seconds
    float lifetimeMax = 1.0f;  ///< seconds
    float speedMin = 1.0f;     ///< m/s along the emission direction
    float speedMax = 1.0f;     ///< m/s
    /// Half-angle, degrees, of the cone around the emitter's +Z that start
    /// velocities point into; 180 emits in every direction.
    float coneAngle = 15.0f;
    float spawnRadius = 0.0f;  ///< metres: start positions scatter within this sphere
    glm::vec3 acceleration{0.0f};  ///< m/s², world (gravity, buoyancy)
    float drag = 0.0f;             ///< 1/s: velocity lost per second, as a fraction
    /// Fraction of the emitter's own velocity new particles take on.
    float inheritVelocity = 0.0f;
    float startSizeMin = 0.5f;  ///< metres, billboard width
    float startSizeMax = 0.5f;
    float endSizeScale = 1.0f;  ///< size at the end of life relative to the start
    glm::vec4 startColour{1.0f};  ///< sRGB; alpha is opacity
    glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
    /// Brightness multiplier on the colour (above 1 glows, for flames and sparks).
    float emissive = 1.0f;
    /// Lit particles (smoke) take the sun and ambient light; unlit ones
    /// (flames, sparks) show their colour as is.
    bool lit = false;
    /// Seconds of travel the billboard is stretched along its velocity
    /// (sparks streak); 0 keeps it round.
    float stretch = 0.0f;
    ParticleBlend blend = ParticleBlend::Alpha;
};

struct Particle {
    glm::vec3 position{0.0f};  ///< metres, world
    glm::vec3 velocity{0.0f};  ///< m/s, world
    float age = 0.0f;          ///< seconds
    float lifetime = 1.0f;     ///< seconds
    float startSize = 1.0f;    ///< metres
};

class ParticleSystem {
public:
    explicit ParticleSystem(ParticleSettings settings, std::uint32_t seed = 1);

    ParticleSettings& settings() { return m_settings; }
    const ParticleSettings& settings() const { return m_settings; }

    /// Where the emitter is: particles start at its origin and fly along its
    /// +Z. Its movement between updates gives the inherited velocity.
    void setEmitterTransform(const glm::mat4& world);

    void play();
    void stop();
    /// Removes every live particle (emission state unchanged).
    void clear();
    void emit(std::size_t count);
    bool isPlaying() const { return m_emitting || !m_particles.empty(); }
    bool isEmitting() const { return m_emitting; }

    /// Advances the simulation by dt seconds (dt <= 0 does nothing).
    void update(float dt);

    const std::vector<Particle>& particles() const { return m_particles; }
    /// Colour (sRGB, alpha opacity) and size (metres) of a particle at its age.
    glm::vec4 colourOf(const Particle& particle) const;
    float sizeOf(const Particle& particle) const;

private:
    void spawn(const glm::vec3& emitterVelocity);
    float random(float low, float high);

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    std::mt19937 m_random;
    glm::mat4 m_emitter{1.0f};
    glm::vec3 m_previousEmitterPosition{0.0f};
    glm::vec3 m_emitterVelocity{0.0f};
    bool m_hasPreviousPosition = false;
    bool m_emitting = false;
    float m_emitTime = 0.0f;       ///< seconds since play()
    float m_emitBacklog = 0.0f;    ///< fractional particles owed to the rate
};

}  // namespace engine::render
