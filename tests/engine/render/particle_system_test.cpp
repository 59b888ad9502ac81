/*
 * Steps particle systems through time in fixed increments and checks emission, lifetime, motion
 * and appearance. Most expected counts follow from rate times time, using settings without random
 * spread. Playing and emitting are separate states: a system that has stopped emitting still plays
 * until its last particle dies.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/particle_presets.hpp"
#include "engine/render/particle_system.hpp"

namespace engine::render {
namespace {

ParticleSettings steady(float rate, float lifetime) {
    ParticleSettings s;
    s.emissionRate = rate;
    // Equal minimum and maximum leave no spread, so the number of living particles is predictable.
    s.lifetimeMin = s.lifetimeMax = lifetime;
    s.speedMin = s.speedMax = 0.0f;
    s.maxParticles = 1000;
    return s;
}

void run(ParticleSystem& system, float seconds, float dt = 0.02f) {
    // The small margin absorbs rounding in the summed t, which could otherwise add a step: 2 s at
    // 0.02 s is 100 updates.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) system.update(dt);
}

TEST(ParticleSystemTest, Emit_AddsABurstUpToThePoolSize) {
    ParticleSettings s = steady(0.0f, 1.0f);
    s.maxParticles = 50;
    ParticleSystem system(s);
    system.emit(30);
    EXPECT_EQ(system.particles().size(), 30u);
    // Only 20 of these fit in the pool of 50; the rest are dropped.
    system.emit(30);
    EXPECT_EQ(system.particles().size(), 50u);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());
}

TEST(ParticleSystemTest, Play_EmitsAtTheRatePerSecond) {
    ParticleSystem system(steady(25.0f, 10.0f));
    system.play();
    run(system, 2.0f);
    // 25 per second for 2 s makes 50, and the 10 s lifetime means none has died yet.
    EXPECT_NEAR(static_cast<float>(system.particles().size()), 50.0f, 1.0f);
}

TEST(ParticleSystemTest, Stop_EndsEmissionAndPlayingEndsWithTheLastParticle) {
    ParticleSystem system(steady(20.0f, 0.5f));
    system.play();
    run(system, 1.0f);
    system.stop();
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());  // smoke already out stays
    const std::size_t alive = system.particles().size();
    run(system, 0.2f);
    EXPECT_LE(system.particles().size(), alive);
    // Together with the 0.2 s above this makes 0.6 s since the stop, longer than the 0.5 s
    // lifetime.
    run(system, 0.4f);
    EXPECT_TRUE(system.particles().empty());
    EXPECT_FALSE(system.isPlaying());
}

TEST(ParticleSystemTest, NonLooping_StopsEmittingAfterItsDuration) {
    ParticleSettings s = steady(10.0f, 5.0f);
    s.looping = false;
    s.duration = 1.0f;
    ParticleSystem system(s);
    system.play();
    run(system, 3.0f);
    EXPECT_FALSE(system.isEmitting());
    // Emission lasts 1 s at 10 per second, and the 5 s lifetime keeps those particles alive at 3
    // s.
    EXPECT_NEAR(static_cast<float>(system.particles().size()), 10.0f, 1.0f);
}

TEST(ParticleSystemTest, Sparks_FlyOutOfTheEmitterAndFall) {
    ParticleSystem system(crashSparks(), 3);
    system.setEmitterTransform(glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f}) *
                               glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    // Emitting without play() fixes the count at 40, the divisor for the mean below.
    system.emit(40);
    float rising = 0.0f;
    for (const Particle& p : system.particles()) rising += p.velocity.y;
    EXPECT_GT(rising / 40.0f, 1.0f);  // the emitter's +Z points up
    run(system, 0.25f);
    float fallen = 0.0f;
    for (const Particle& p : system.particles()) fallen += p.velocity.y;
    // Means are compared because some sparks may have died. Losing 1.5 in 0.25 s takes an average
    // downward acceleration of at least 6.
    EXPECT_LT(fallen / static_cast<float>(system.particles().size()), rising / 40.0f - 1.5f);
}

TEST(ParticleSystemTest, Smoke_TrailsAMovingEmitterAndSwellsAndFades) {
    ParticleSystem system(tyreSmoke(), 5);
    system.play();
    for (int i = 0; i < 50; ++i) {
        // The transform moves before each update, so the system can derive the emitter's speed:
        // 0.2 per 0.02 s.
        system.setEmitterTransform(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.2f * static_cast<float>(i)}));
        system.update(0.02f);  // 10 m/s along +Z
    }
    ASSERT_FALSE(system.particles().empty());
    // Relies on particles being kept in order of emission, oldest first.
    const Particle& oldest = system.particles().front();
    const Particle& newest = system.particles().back();
    EXPECT_GT(newest.velocity.z, 1.0f);  // took on part of the emitter's speed
    EXPECT_GT(system.sizeOf(oldest), system.sizeOf(newest));
    EXPECT_LT(system.colourOf(oldest).a, system.colourOf(newest).a);
}

}  // namespace
}  // namespace engine::render
