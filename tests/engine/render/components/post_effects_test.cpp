// The camera's switchable post effects, and which light may be the sun.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/light_component.hpp"
#include "engine/render/components/post_effects.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "tests/engine/render/components/render_fixture.hpp"
#include "tests/engine/render/offscreen_gl.hpp"
#include "tests/engine/render/test_scene.hpp"

namespace engine::render {
namespace {

using test::luminance;

// The camera's own fields differ from the effects' values, so each expectation shows which source
// won. The effects must leave those fields untouched, because that is what lets the old settings
// return once they are disabled.
TEST(PostEffects, LiveEffectsReplaceTheCameraOwnSettings_OffGivesThemBack) {
    test::RenderTestEngine engine;
    GameObject& object = engine.activeScene().createObject("Camera");
    auto* camera = object.addComponent<CameraComponent>();
    camera->toneMapper = ToneMapper::Reinhard;
    camera->exposure = 0.8f;
    auto* tone = object.addComponent<ToneMappingEffect>();
    tone->mapper = ToneMapper::Aces;
    tone->exposure = 1.3f;
    auto* overlay = object.addComponent<ScreenOverlayEffect>();
    overlay->color = Color{1.0f, 0.5f, 0.0f, 0.2f};
    overlay->blend = OverlayBlend::Screen;

    Camera view = camera->camera();
    EXPECT_EQ(view.toneMapping.mapper, ToneMapper::Aces);
    EXPECT_FLOAT_EQ(view.toneMapping.exposure, 1.3f);
    EXPECT_EQ(view.overlay.blend, OverlayBlend::Screen);
    EXPECT_FLOAT_EQ(view.overlay.color.a, 0.2f);

    tone->enabled = false;
    overlay->enabled = false;
    // camera() returns a snapshot, so it has to be called again to see the change.
    view = camera->camera();
    EXPECT_EQ(view.toneMapping.mapper, ToneMapper::Reinhard);
    EXPECT_FLOAT_EQ(view.toneMapping.exposure, 0.8f);
    // With no live overlay the colour's alpha is 0, which draws nothing.
    EXPECT_FLOAT_EQ(view.overlay.color.a, 0.0f);
}

TEST(PostEffects, PointLightIsNeverTheSunButLightsFromWhereItHangs) {
    test::RenderTestEngine engine;
    // No renderer is given: the test reads the scene that the system collects and draws nothing.
    RenderSystem system(engine);
    engine.addSystem(system);
    GameObject& pole = engine.activeScene().createObject("Pole");
    pole.transform().setLocalPosition({10.0f, 0.0f, 5.0f});
    // The lamp hangs from a pole so that its world position differs from its local one: (10, 0, 5)
    // plus (0, 7.5, 0) gives (10, 7.5, 5).
    GameObject& lamp = engine.activeScene().createObject("Lamp", &pole);
    lamp.transform().setLocalPosition({0.0f, 7.5f, 0.0f});
    auto* point = lamp.addComponent<LightComponent>();
    point->type = LightType::Point;
    point->range = 22.0f;
    GameObject& sun = engine.activeScene().createObject("Sun");
    // The tilt gives the sun a direction of its own. A dot product near 1 then shows that the
    // scene took it from this object's forward axis.
    sun.transform().setLocalRotation(quatFromEuler({60.0f, 0.0f, 0.0f}));
    // This light keeps its default type and is created after the lamp, so simply taking the first
    // light as the sun would fail the intensity check.
    sun.addComponent<LightComponent>()->intensity = 2.0f;
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(system.scene().sun.intensity, 2.0f);
    EXPECT_NEAR(glm::dot(system.scene().sun.direction, sun.transform().forward()), 1.0f, 1e-4f);
    ASSERT_EQ(system.scene().pointLights.size(), 1u);
    EXPECT_EQ(system.scene().pointLights[0].position, glm::vec3(10.0f, 7.5f, 5.0f));
    EXPECT_FLOAT_EQ(system.scene().pointLights[0].range, 22.0f);
    lamp.setActive(false);
    engine.frame(0.02f);
    EXPECT_TRUE(system.scene().pointLights.empty()) << "a switched-off lamp lights nothing";
    // The system is declared after the engine and is destroyed before it, so it must be taken off
    // the engine's list first.
    engine.removeSystem(system);
}

class PostEffectFrames : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        m_window = test::OffscreenGl::get().window();
        m_renderer = std::make_unique<Renderer>(qualityLevel(1));
        m_system = std::make_unique<RenderSystem>(engine, m_renderer.get());
        engine.addSystem(*m_system);
        engine.loadSceneNow("lit_cube");
        cameraObject = engine.find("Main Camera");
    }
    void TearDown() override {
        // SetUp can end at the context check, before the system exists, and TearDown still runs;
        // hence the null check.
        if (m_system) engine.removeSystem(*m_system);
    }
    // Runs an engine frame before drawing, so that changes made to components since the last call
    // reach the picture, then averages the whole captured image.
    glm::vec4 meanColour() {
        engine.frame(0.02f);
        EXPECT_TRUE(m_system->render(m_window->pixelSize()));
        const Image frame = m_system->capture();
        return frame.meanColour(0, 0, frame.width, frame.height);
    }

    // Declared before the renderer and the system so that it outlives them; the system in turn is
    // destroyed before the renderer it points to.
    test::RenderTestEngine engine;
    GameObject* cameraObject = nullptr;

private:
    platform::Window* m_window = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<RenderSystem> m_system;
};

TEST_F(PostEffectFrames, OverlayAndToneMappingShowOnlyWhileEnabled) {
    // Taken before any effect is added, as the reference for the last check.
    const glm::vec4 plain = meanColour();
    auto* overlay = cameraObject->addComponent<ScreenOverlayEffect>();
    // At full alpha the overlay hides the scene, so the mean of the whole frame must be almost
    // pure red.
    overlay->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    const glm::vec4 red = meanColour();
    EXPECT_GT(red.r, 0.95f);
    EXPECT_LT(red.g + red.b, 0.05f);

    // The overlay goes off first, so that the dark frame below can be put down to the exposure
    // alone.
    overlay->enabled = false;
    auto* tone = cameraObject->addComponent<ToneMappingEffect>();
    tone->exposure = 0.0f;
    EXPECT_LT(luminance(meanColour()), 0.01f) << "exposure 0 leaves nothing to see";

    tone->enabled = false;
    // Both effects are still attached but disabled, so the frame must match the one drawn before
    // they were added.
    EXPECT_NEAR(luminance(meanColour()), luminance(plain), 0.01f);
}

}  // namespace
}  // namespace engine::render
