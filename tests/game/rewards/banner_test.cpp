/*
 * Checks how a billboard steps through its banner materials over game time. The fixture puts a
 * mesh renderer and a banner changer on one object, and the tests run frames up to a given moment
 * and compare the material in the renderer's first slot with the expected one. Time is counted on
 * the unscaled clock, so the frames can go on while game time is stopped. The last test covers a
 * billboard that cannot work, which must log a single error and switch itself off.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/render_types.hpp"
#include "game/rewards/ad_banner_changer.hpp"
#include "game/rewards/register_types.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

using engine::render::Material;
using engine::render::MaterialAsset;

class Banners : public ::testing::Test {
protected:
    Banners() : engine({COUNTERSTEER_CONTENT_DIR, 1}) {
        engine::render::registerRenderTypes(engine.types());
        registerRewardTypes(engine.types());
    }

    // Every call makes a new material, so the address alone tells which banner is up.
    std::shared_ptr<MaterialAsset> banner() { return std::make_shared<MaterialAsset>(std::make_shared<Material>()); }

    AdBannerChanger& billboard(std::vector<std::shared_ptr<MaterialAsset>> banners, bool withRenderer = true) {
        engine::GameObject& object = engine.activeScene().createObject("Billboard");
        // The renderer goes on before the changer. Without one the field keeps its earlier value,
        // so showing() is meant only for billboards that have a renderer.
        if (withRenderer) renderer = object.addComponent<engine::render::MeshRenderer>();
        auto* changer = object.addComponent<AdBannerChanger>();
        changer->bannerMaterials = std::move(banners);
        return *changer;
    }

    /// Frames of 0.02 s up to `seconds` of real time since the fixture started.
    void runUntil(double seconds) {
        while (engine.time().unscaledTime + 1e-6 < seconds) engine.frame(0.02f);
    }

    const Material* showing() const { return renderer->sharedMaterial(0).get(); }

    engine::Engine engine;
    // Null until billboard() has added a renderer, and showing() reads through it without a check.
    engine::render::MeshRenderer* renderer = nullptr;
};

// Samples 0.1 s either side of the changes, so a change may fall a few frames off the exact
// second. At 15 s the list wraps round to the first banner.
TEST_F(Banners, ThreeBannersChangeAt5_10And15s) {
    const auto a = banner(), b = banner(), c = banner();
    billboard({a, b, c});
    engine.frame(0.02f);
    EXPECT_EQ(showing(), a->material().get());
    struct Step {
        double at;
        const MaterialAsset* expected;
    };
    // The times have to rise, because runUntil can only move forward and does nothing for a moment
    // already past.
    for (const Step& step : {Step{4.9, a.get()}, Step{5.1, b.get()}, Step{9.9, b.get()}, Step{10.1, c.get()},
                             Step{15.1, a.get()}}) {
        runUntil(step.at);
        EXPECT_EQ(showing(), step.expected->material().get()) << "at " << step.at << " s";
    }
}

// 12 s pass two of the 5 s changes, and a list of one must come back to the same material each
// time.
TEST_F(Banners, SingleBannerStaysUp) {
    const auto only = banner();
    billboard({only});
    runUntil(12.0);
    EXPECT_EQ(showing(), only->material().get());
}

TEST_F(Banners, NoChangeWhileGameTimeStandsStill) {
    const auto a = banner(), b = banner();
    billboard({a, b});
    engine.frame(0.02f);
    // The clock stands still from 0.02 s on, so nearly 20 s of real time bring no change. Running
    // again until 25.1 adds 5.1 s of game time, 5.12 in all, just past the first change.
    engine.time().timeScale = 0.0f;
    runUntil(20.0);
    EXPECT_EQ(showing(), a->material().get());
    engine.time().timeScale = 1.0f;
    runUntil(25.1);
    EXPECT_EQ(showing(), b->material().get());
}

TEST_F(Banners, EmptyListOrNoRenderer_LogsOnceInRussianAndSwitchesOff) {
    for (bool withRenderer : {true, false}) {
        // A new capture for each pass starts from an empty list. The changer of the first pass is
        // still in the scene during the second, so the count of 1 also shows that it stays silent
        // once switched off.
        test_support::LogCapture log(engine::log::Level::Error);
        // One pass has a renderer but no banners, the other a banner but no renderer. Both must
        // end in the same message.
        AdBannerChanger& changer = withRenderer ? billboard({}, true) : billboard({banner()}, false);
        engine.frame(0.02f);
        // The second frame is what would bring a repeated message if the changer kept running.
        engine.frame(0.02f);
        EXPECT_TRUE(log.mentions("не заданы материалы баннеров")) << withRenderer;
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_FALSE(changer.enabled());
    }
}

}  // namespace
}  // namespace game
