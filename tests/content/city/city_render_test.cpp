// City1 drawn off-screen through real engine frames: the frame's cost stays
// within the phone budget, and the spawn view shows an open lot under a sky.
// Set COUNTERSTEER_CITY_SHOTS to a folder to keep the views as PNGs.
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "tests/content/city/city_engine_fixture.hpp"
#include "tests/engine/render/offscreen_gl.hpp"

namespace content::city {
namespace {

constexpr int kDrawCallBudget = 150;
/// The phone's 300 k triangles less room for ten cars of up to 6 k each.
constexpr std::size_t kCityTriangleBudget = 240'000;

class CityFrames : public ::testing::Test {
protected:
    void SetUp() override {
        engine::render::test::OffscreenGl::get(1280, 720);
        REQUIRE_GL_CONTEXT();
        m_window = engine::render::test::OffscreenGl::get().window();
        m_city = std::make_unique<test::CityEngine>();
        m_renderer = std::make_unique<engine::render::Renderer>(engine::render::qualityLevel(2));
        m_system = std::make_unique<engine::render::RenderSystem>(m_city->engine(), m_renderer.get());
        m_city->engine().addSystem(*m_system);
    }
    void TearDown() override {
        if (m_system) m_city->engine().removeSystem(*m_system);
    }

    /// Puts the main camera at `eye` looking at `target`, runs a frame and
    /// draws it; keeps the picture as <name>.png when asked to.
    engine::render::Image view(const std::string& name, glm::vec3 eye, glm::vec3 target) {
        engine::GameObject* camera = m_city->engine().find("Main Camera");
        EXPECT_NE(camera, nullptr);
        if (camera) {
            camera->transform().setPosition(eye);
            camera->transform().lookAt(target, engine::kUp);
        }
        m_city->engine().frame(0.02f);
        EXPECT_TRUE(m_system->render(m_window->pixelSize(), nullptr, false));
        if (const char* folder = std::getenv("COUNTERSTEER_CITY_SHOTS")) {
            m_system->saveCapture(std::filesystem::path(folder) / (name + ".png"));
        }
        return m_system->capture();
    }

    const engine::render::FrameStats& stats() const { return m_renderer->lastFrameStats(); }

    std::unique_ptr<test::CityEngine> m_city;

private:
    engine::platform::Window* m_window = nullptr;
    std::unique_ptr<engine::render::Renderer> m_renderer;
    std::unique_ptr<engine::render::RenderSystem> m_system;
};

float luminance(glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(CityFrames, SpawnViewShowsSkyOverTheLot) {
    const glm::vec3 spawn = test::city1Plan().spawnPosition;
    const engine::render::Image frame =
        view("city1_spawn", spawn + glm::vec3(0.0f, 2.2f, -6.0f), spawn + glm::vec3(0.0f, 1.0f, 40.0f));
    ASSERT_FALSE(frame.empty());
    // Sky above, asphalt below: the top rows are brighter and bluer.
    const glm::vec4 top = frame.meanColour(0, 0, frame.width, frame.height / 10);
    const glm::vec4 bottom = frame.meanColour(0, frame.height * 9 / 10, frame.width, frame.height);
    EXPECT_GT(luminance(top), luminance(bottom) + 0.15f);
    EXPECT_GT(top.b, top.r);
}

TEST_F(CityFrames, EveryViewStaysWithinThePhoneBudget) {
    const CityPlan& plan = test::city1Plan();
    const glm::vec3 spawn = plan.spawnPosition;
    const GroundRect& lot = plan.lot.area;
    const glm::vec2 middle = plan.roadNetwork.centre();
    const struct {
        const char* name;
        glm::vec3 eye;
        glm::vec3 target;
    } views[] = {
        {"city1_spawn", spawn + glm::vec3(0.0f, 2.2f, -6.0f), spawn + glm::vec3(0.0f, 1.0f, 40.0f)},
        {"city1_lot", {lot.min.x + 12.0f, 9.0f, lot.min.y + 6.0f}, {lot.max.x - 10.0f, 2.0f, lot.max.y - 30.0f}},
        {"city1_street", {lot.max.x + 30.0f, 1.8f, lot.min.y - 7.0f - 5.25f}, {lot.max.x + 130.0f, 3.0f, lot.min.y - 12.0f}},
        {"city1_corner", {lot.min.x - 16.0f, 26.0f, lot.min.y - 18.0f}, {lot.centre().x + 20.0f, 0.0f, lot.max.y + 40.0f}},
        {"city1_above", {middle.x - 260.0f, 220.0f, middle.y - 330.0f}, {middle.x, 0.0f, middle.y}},
    };
    for (const auto& v : views) {
        view(v.name, v.eye, v.target);
        EXPECT_LE(stats().drawCalls, kDrawCallBudget) << v.name;
        EXPECT_LE(stats().triangles, kCityTriangleBudget) << v.name;
        EXPECT_GT(stats().triangles, 20'000u) << "the city should be more than a few boxes";
        EXPECT_LE(stats().textureBytes, 64u * 1024u * 1024u);
        std::cout << v.name << ": " << stats().drawCalls << " draw calls (" << stats().shadowDrawCalls << " shadow), "
                  << stats().triangles << " triangles, " << stats().staticBatches << " static batches, "
                  << stats().textureBytes / (1024 * 1024) << " MB of textures\n";
    }
}

}  // namespace
}  // namespace content::city
