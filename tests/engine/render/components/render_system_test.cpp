// A scene file drawn off-screen through real engine frames; checked by
// regions (brighter, darker), never exact pixels.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/particle_system_component.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "tests/engine/render/components/render_fixture.hpp"
#include "tests/engine/render/offscreen_gl.hpp"
#include "tests/engine/render/test_scene.hpp"

namespace engine::render {
namespace {

using test::luminance;
using test::meanAround;
using test::toPixel;

class RenderSystemFrames : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        m_window = test::OffscreenGl::get().window();
        m_renderer = std::make_unique<Renderer>(qualityLevel(2));
        m_system = std::make_unique<RenderSystem>(engine, m_renderer.get());
        engine.addSystem(*m_system);
    }
    void TearDown() override {
        if (m_system) engine.removeSystem(*m_system);
    }

    glm::ivec2 size() const { return m_window->pixelSize(); }

    /// One engine frame, then the main camera's view. Set
    /// COUNTERSTEER_RENDER_TEST_OUTPUT to a folder to keep the frames.
    Image frameAndDraw() {
        engine.frame(0.02f);
        EXPECT_TRUE(m_system->render(size()));
        Image frame = m_system->capture();
        if (const char* folder = std::getenv("COUNTERSTEER_RENDER_TEST_OUTPUT")) {
            const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            m_system->saveCapture(std::filesystem::path(folder) / (name + "_" + std::to_string(m_frames++) + ".png"));
        }
        return frame;
    }

    RenderSystem& system() { return *m_system; }
    Renderer& renderer() { return *m_renderer; }

    test::RenderTestEngine engine;

private:
    platform::Window* m_window = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<RenderSystem> m_system;
    int m_frames = 0;
};

glm::vec3 groundShadowOf(const glm::vec3& point, const glm::vec3& lightDirection) {
    return point + lightDirection * (point.y / -lightDirection.y);
}

TEST_F(RenderSystemFrames, LitCubeShowsItsLitSideAndItsShadow) {
    engine.loadSceneNow("lit_cube");
    const Image frame = frameAndDraw();
    ASSERT_FALSE(frame.empty());
    const CameraComponent* camera = system().mainCamera();
    ASSERT_NE(camera, nullptr);
    const Camera view = camera->camera();
    const glm::vec3 sun = system().scene().sun.direction;

    // The cube stands turned by 45°: its left face looks towards the sun
    // (which shines from the left), its right face away from it.
    const glm::vec3 centre(0.0f, 0.75f, 2.0f);
    const float toFace = 0.75f * 0.7071f;
    const float litFace = luminance(meanAround(frame, toPixel(view, centre + glm::vec3(-toFace, 0, -toFace), size())));
    const float darkFace = luminance(meanAround(frame, toPixel(view, centre + glm::vec3(toFace, 0, -toFace), size())));
    EXPECT_GT(litFace, darkFace + 0.25f) << "lit " << litFace << ", shaded " << darkFace;

    // The shadow of the cube's top falls on the ground away from the sun;
    // the same spot mirrored to the sun's side is in the light.
    const glm::vec3 shadowed = groundShadowOf(centre + glm::vec3(0.0f, 0.75f, 0.0f), sun);
    const glm::vec3 open(-shadowed.x, 0.0f, shadowed.z);
    const float inShadow = luminance(meanAround(frame, toPixel(view, shadowed, size())));
    const float inLight = luminance(meanAround(frame, toPixel(view, open, size())));
    EXPECT_LT(inShadow, inLight - 0.15f) << "shadow " << inShadow << ", open ground " << inLight;
}

TEST_F(RenderSystemFrames, SparksBurstGlowsAtItsObject) {
    engine.loadSceneNow("lit_cube");
    GameObject& emitter = engine.activeScene().createObject("Sparks");
    emitter.transform().setPosition({-2.5f, 1.0f, 2.0f});
    emitter.transform().setEulerAngles({-90.0f, 0.0f, 0.0f});  // upwards
    auto* sparks = emitter.addComponent<ParticleSystemComponent>();
    sparks->setPreset("CrashSparks");
    sparks->playOnAwake = false;
    const Image before = frameAndDraw();
    sparks->Emit(120);
    const Image after = frameAndDraw();
    // Bright streaks just above the emitter, over the grey ground behind.
    const glm::ivec2 at = toPixel(system().mainCamera()->camera(), {-2.5f, 1.1f, 2.0f}, size());
    const float was = test::brightestAround(before, at, 8);
    const float now = test::brightestAround(after, at, 8);
    EXPECT_GT(now, was + 0.12f) << "before " << was << ", with sparks " << now;
}

TEST_F(RenderSystemFrames, QualityReachesTheRenderer) {
    system().setQualityLevel(0);
    EXPECT_EQ(renderer().quality().name, "Low");
    system().setResolutionScale(0.5f);
    EXPECT_FLOAT_EQ(renderer().quality().resolutionScale, 0.5f);
    engine.loadSceneNow("lit_cube");
    const Image frame = frameAndDraw();
    EXPECT_EQ(frame.width, size().x) << "the scene is drawn smaller, the frame is not";
}

TEST_F(RenderSystemFrames, SceneWithoutCameraDrawsBlack) {
    engine.loadSceneNow("props");
    const Image frame = frameAndDraw();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(system().mainCamera(), nullptr);
    EXPECT_LT(luminance(frame.meanColour(0, 0, frame.width, frame.height)), 0.01f);
}

}  // namespace
}  // namespace engine::render
