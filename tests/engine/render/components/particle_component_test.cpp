// ParticleSystem components through real engine frames.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/components/particle_system_component.hpp"
#include "engine/render/components/render_system.hpp"
#include "tests/engine/render/components/render_fixture.hpp"

namespace engine::render {
namespace {

// The system is declared after the engine because it is constructed from it, and so it is also
// destroyed first.
class ParticleFrames : public ::testing::Test {
protected:
    ParticleFrames() : system(engine) {
        engine.addSystem(system);
        engine.loadSceneNow("particles");
    }
    // Runs before the members are destroyed, so the engine lets go of the system while both still
    // exist.
    ~ParticleFrames() override { engine.removeSystem(system); }

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. Plain truncation could lose a frame when
        // the division lands just below a whole number; 0.3 s has to give 15 frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) engine.frame(0.02f);
    }
    ParticleSystemComponent& particles(std::string_view name) {
        return *engine.find(name)->getComponent<ParticleSystemComponent>();
    }
    bool drawn(const ParticleSystemComponent& component) {
        // Looks for the component's own particle system in the render scene by address, so another
        // system with equal contents would not count.
        for (const auto& drawnSystem : system.scene().particleSystems()) {
            if (drawnSystem.get() == &const_cast<ParticleSystemComponent&>(component).system()) return true;
        }
        return false;
    }

    test::RenderTestEngine engine;
    RenderSystem system;
};

TEST_F(ParticleFrames, BurstIsCountedAndDiesOut) {
    run(0.02f);
    ParticleSystemComponent& sparks = particles("Sparks");
    EXPECT_FALSE(sparks.isPlaying()) << "playOnAwake is off";
    const MethodInfo* emit = sparks.type().findMethod("Emit");
    ASSERT_NE(emit, nullptr);
    // Calls the method by its reflected name with an argument list, and the count is read back
    // through reflection too.
    emit->invoke(&sparks, {Value(30)});
    EXPECT_EQ(sparks.type().findField("particleCount")->get(sparks), Value(30));
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_FALSE(sparks.isEmitting()) << "a burst is not continuous emission";
    // One second outlasts the longest particle life, so the count must reach zero, and with no
    // particles left and no emission the system stops playing.
    run(1.0f);
    EXPECT_EQ(sparks.particleCount(), 0) << "sparks live at most 0.8 s";
    EXPECT_FALSE(sparks.isPlaying());
}

TEST_F(ParticleFrames, BurstStartsAtTheObjectsCurrentPose) {
    run(0.02f);
    GameObject& object = *engine.find("Sparks");
    object.transform().setPosition({50.0f, 2.0f, -3.0f});
    // No frame runs between the move and the burst, so Emit() has to read the transform when it is
    // called and not a pose saved in the last frame.
    particles("Sparks").Emit(5);
    ASSERT_EQ(particles("Sparks").system().particles().size(), 5u);
    for (const Particle& p : particles("Sparks").system().particles()) {
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(50.0f, 2.0f, -3.0f)), 0.0f, 1e-4f);
    }
    run(0.1f);
    for (const Particle& p : particles("Sparks").system().particles()) {
        EXPECT_LT(p.position.y, 2.0f + 1.0f) << "particles fly in world space from where they started";
        EXPECT_NEAR(p.position.x, 50.0f, 1.5f);
    }
}

TEST_F(ParticleFrames, PlayOnAwakeEmitsUntilTheObjectGoesInactive) {
    run(0.5f);
    ParticleSystemComponent& smoke = particles("Smoke");
    EXPECT_TRUE(smoke.isEmitting());
    // 40 per second for 0.5 s makes about 20 particles; the limit of 15 leaves room for start-up
    // and for particles that have already died.
    EXPECT_GE(smoke.particleCount(), 15) << "40 per second for half a second";
    EXPECT_TRUE(drawn(smoke));

    engine.find("Smoke")->setActive(false);
    run(0.02f);
    // Deactivation clears the living particles at once, unlike Stop(), which only ends emission.
    EXPECT_EQ(smoke.particleCount(), 0);
    EXPECT_FALSE(smoke.isPlaying());
    EXPECT_FALSE(drawn(smoke));

    engine.activeScene().find("Smoke")->setActive(true);
    run(0.1f);
    EXPECT_TRUE(smoke.isEmitting()) << "playing again on activation";
    EXPECT_TRUE(drawn(smoke));
    smoke.Stop();
    // Taken right after Stop(), so it is the highest count that can remain: from here on particles
    // can only die.
    const int out = smoke.particleCount();
    run(0.1f);
    EXPECT_LE(smoke.particleCount(), out) << "no new particles after Stop";
    EXPECT_TRUE(smoke.isPlaying()) << "the particles out live on";
}

TEST_F(ParticleFrames, PausedGameFreezesParticles) {
    run(0.3f);
    engine.time().timeScale = 0.0f;
    // A copy, because the live list may change during the frames that follow.
    const std::vector<Particle> before = particles("Smoke").system().particles();
    // Frames still run here with time scaled to zero, so the particles must follow scaled game
    // time rather than the frame length passed in.
    run(0.2f);
    ASSERT_EQ(particles("Smoke").system().particles().size(), before.size());
    EXPECT_EQ(particles("Smoke").system().particles().front().age, before.front().age);
}

TEST(ParticlePreset, UnknownNameListsThePresets) {
    test::RenderTestEngine engine;
    GameObject& object = engine.activeScene().createObject("Emitter");
    auto* particles = object.addComponent<ParticleSystemComponent>();
    try {
        particles->setPreset("Confetti");
        // Reached only if no exception was thrown; without it, silently accepting the name would
        // pass the test.
        FAIL() << "an unknown preset was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("TyreSmoke, ExhaustFlame, CrashSparks"), std::string::npos) << e.what();
    }
    particles->setPreset("ExhaustFlame");
    // A continuous rate of zero means the preset emits nothing by itself, and particles come from
    // explicit bursts.
    EXPECT_EQ(particles->emissionRate(), 0.0f) << "flames come in bursts";
}

}  // namespace
}  // namespace engine::render
