/*
 * Checks the graphics options against a live engine with an in-memory store. In the first half a
 * settings object applies the stored level to the camera, its two effects and the renderer's
 * quality when it wakes, and a quality component passes its calls on to the renderer. In the
 * second half a shadow switch ties a directional light, a toggle and a stored choice together. It
 * looks up light and toggle when it is created, so the tests build those first, and its log lines
 * are compared word for word.
 */
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/render_system.hpp"
#include "game/util/graphic_settings.hpp"
#include "game/util/quality_set.hpp"
#include "game/util/shadow_toggle.hpp"

namespace game {
namespace {

using engine::render::ShadowMode;

/// Every developer-log line written while it lives, as "warning: text" or "info: text".
class LogLines {
public:
    LogLines() {
        // The listener keeps a pointer to this object, so the destructor has to remove it;
        // otherwise a later log line would be written into a dead object.
        m_id = engine::log::addListener([this](engine::log::Level level, std::string_view line) {
            lines.push_back(std::string(engine::log::levelName(level)) + ": " + std::string(line));
        });
    }
    ~LogLines() { engine::log::removeListener(m_id); }
    std::vector<std::string> lines;

private:
    int m_id = 0;
};

class Graphics : public ::testing::Test {
protected:
    Graphics() : engine(engine::EngineOptions{}), store(engine::PrefsStore::inMemory()), render(engine) {
        engine.setPrefs(store.get());
        engine.addSystem(render);
        engine::GameObject& cameraObject = engine.activeScene().createObject("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = cameraObject.addComponent<engine::render::CameraComponent>();
        tone = cameraObject.addComponent<engine::render::ToneMappingEffect>();
        overlay = cameraObject.addComponent<engine::render::ScreenOverlayEffect>();
    }
    // Members are destroyed in reverse order, so render goes before engine. Removing it here keeps
    // the engine from holding a system that no longer exists while it is torn down.
    ~Graphics() override { engine.removeSystem(render); }

    /// A settings object as a scene holds it: its references are set before it wakes.
    GraphicSettings& createSettings() {
        engine::GameObject& object = engine.activeScene().createObject("Settings");
        object.setActive(false);
        auto* settings = object.addComponent<GraphicSettings>();
        settings->tone.reset(tone);
        settings->overlay.reset(overlay);
        object.setActive(true);
        return *settings;
    }

    engine::Engine engine;
    std::unique_ptr<engine::PrefsStore> store;
    engine::render::RenderSystem render;
    engine::render::CameraComponent* camera = nullptr;
    engine::render::ToneMappingEffect* tone = nullptr;
    engine::render::ScreenOverlayEffect* overlay = nullptr;
};

struct PresetCase {
    // Empty leaves GraphicsLevel unset, a case of its own: it must give the shortest view
    // distance, 300.
    std::optional<int> storedLevel;
    bool toneOn;
    float farClip;
    int msaaSamples;  ///< as the renderer counts them: 1 is off
    int textureMipLimit;
};

class GraphicsPreset : public Graphics, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(GraphicsPreset, AppliesItsRowWhenCreated) {
    const PresetCase& c = GetParam();
    if (c.storedLevel) store->setInt("GraphicsLevel", *c.storedLevel);
    createSettings();
    EXPECT_EQ(tone->enabled, c.toneOn);
    EXPECT_FALSE(overlay->enabled);
    EXPECT_FLOAT_EQ(camera->farClipPlane, c.farClip);
    EXPECT_EQ(render.quality().msaaSamples, c.msaaSamples);
    EXPECT_EQ(render.quality().textureMipLimit, c.textureMipLimit);
}

// From level 1 to level 2 tone mapping comes on and the samples go from 1 to 2, while the far clip
// stays at 400. The row with nothing stored is the one with a mip limit of 1.
INSTANTIATE_TEST_SUITE_P(Levels, GraphicsPreset,
                         ::testing::Values(PresetCase{std::nullopt, false, 300.0f, 1, 1},
                                           PresetCase{1, false, 400.0f, 1, 0},
                                           PresetCase{2, true, 400.0f, 2, 0}));

TEST_F(Graphics, LevelOutsideThePresets_ChangesNothing) {
    store->setInt("GraphicsLevel", 5);
    engine::render::QualitySettings quality = render.quality();
    // 8 samples, a mip limit of 2 and a far clip of 1234 occur in none of the preset rows, so a
    // preset applied by mistake would show.
    quality.msaaSamples = 8;
    quality.textureMipLimit = 2;
    render.setQuality(quality);
    camera->farClipPlane = 1234.0f;
    createSettings();
    EXPECT_TRUE(tone->enabled);
    EXPECT_TRUE(overlay->enabled);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 1234.0f);
    EXPECT_EQ(render.quality().msaaSamples, 8);
    EXPECT_EQ(render.quality().textureMipLimit, 2);
}

TEST_F(Graphics, QualitySet_ForwardsToTheEngine) {
    auto* quality = engine.activeScene().createObject("Quality").addComponent<QualitySet>();
    std::optional<engine::render::RenderSystem::ScreenResolution> asked;
    // The renderer hands the wanted resolution to this handler. asked stays empty until then,
    // which is why it is asserted before it is read.
    render.setScreenResolutionHandler([&asked](const auto& wanted) { asked = wanted; });
    quality->SetQualityLevel(0);
    EXPECT_EQ(render.quality().name, "Low");
    quality->SetVSync(false);
    EXPECT_FALSE(render.quality().vsync);
    quality->SetResolution(1600, 900, false);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->width, 1600);
    EXPECT_EQ(asked->height, 900);
    EXPECT_FALSE(asked->fullscreen);
}

class Shadows : public ::testing::Test {
protected:
    Shadows() : engine(engine::EngineOptions{}), store(engine::PrefsStore::inMemory()) { engine.setPrefs(store.get()); }

    engine::render::LightComponent& addLight(engine::render::LightType type, ShadowMode shadows) {
        engine::GameObject& sun = engine.activeScene().createObject("Sun");
        // The light is looked up by this tag and its type is checked afterwards, so a point light
        // is found and then refused.
        sun.tag = "Light";
        auto* light = sun.addComponent<engine::render::LightComponent>();
        light->type = type;
        light->shadows = shadows;
        return *light;
    }
    /// Inside a pause menu that starts hidden.
    engine::ui::Toggle& addToggle(bool isOn) {
        engine::GameObject& menu = engine.activeScene().createObject("PauseMenu");
        engine::GameObject& button = engine.activeScene().createObject("ToggleShadowButton", &menu);
        auto* toggle = button.addComponent<engine::ui::Toggle>();
        // Set before ShadowToggle exists, so this change cannot reach its handler or add to the
        // log.
        toggle->setIsOn(isOn);
        // ShadowToggle has to find the button by name even though its menu is inactive.
        menu.setActive(false);
        return *toggle;
    }
    // The object is active, so adding the component runs its set-up at once; the shadow tests run
    // no frame. Light and toggle must exist by then to be found.
    ShadowToggle& createShadowToggle() {
        return *engine.activeScene().createObject("Settings").addComponent<ShadowToggle>();
    }

    engine::Engine engine;
    std::unique_ptr<engine::PrefsStore> store;
    // Declared last, so it starts listening after the engine and store are built and stops before
    // they are destroyed; lines from those moments stay out of the compared lists.
    LogLines log;
};

TEST_F(Shadows, NothingInTheScene_WarnsTwice) {
    createShadowToggle();
    // The light is looked up first and the button second, and a missing light does not stop the
    // second search.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"warning: Объект с тегом Light не найден на сцене!",
                                                   "warning: Кнопка ToggleShadowButton не найдена на сцене!"}));
}

TEST_F(Shadows, PointLight_ToggleKeepsItsStateAndEveryChangeWarns) {
    engine::render::LightComponent& lamp = addLight(engine::render::LightType::Point, ShadowMode::Hard);
    engine::ui::Toggle& toggle = addToggle(false);
    ShadowToggle& shadows = createShadowToggle();
    // The lamp casts hard shadows, yet the toggle stays off, as there is no directional light
    // whose state it could show. Switching it on then logs a warning and leaves the lamp alone.
    EXPECT_EQ(shadows.directionalLight.get(), nullptr);
    EXPECT_FALSE(toggle.isOn());
    toggle.setIsOn(true);
    EXPECT_EQ(lamp.shadows, ShadowMode::Hard);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "warning: Найденный объект с тегом Light не является Directional Light!",
                             "info: Кнопка ToggleShadowButton найдена и настроена.",
                             "warning: Directional Light не найден на сцене!"}));
}

TEST_F(Shadows, NoToggle_LightFoundAndLeftAsTheSceneHasIt) {
    engine::render::LightComponent& sun = addLight(engine::render::LightType::Directional, ShadowMode::Hard);
    ShadowToggle& shadows = createShadowToggle();
    EXPECT_EQ(shadows.directionalLight.get(), &sun);
    EXPECT_EQ(sun.shadows, ShadowMode::Hard);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info: Directional Light найден: Sun",
                                                   "warning: Кнопка ToggleShadowButton не найдена на сцене!"}));
}

TEST_F(Shadows, ToggleObjectWithoutToggle_Warns) {
    addLight(engine::render::LightType::Directional, ShadowMode::Soft);
    engine.activeScene().createObject("ToggleShadowButton");
    createShadowToggle();
    EXPECT_EQ(log.lines.back(), "warning: Найденный объект ToggleShadowButton не содержит компонент Toggle!");
}

TEST_F(Shadows, OffThenOn_GivesSoftShadowsEvenFromHard) {
    engine::render::LightComponent& sun = addLight(engine::render::LightType::Directional, ShadowMode::Hard);
    engine::ui::Toggle& toggle = addToggle(false);
    createShadowToggle();
    // Bringing the toggle from off to on here must not run the change handler: that would turn
    // Hard into Soft and add a line to the log.
    EXPECT_TRUE(toggle.isOn()) << "the toggle shows the light's shadows";
    EXPECT_EQ(sun.shadows, ShadowMode::Hard) << "showing them does not change them";
    toggle.setIsOn(false);
    EXPECT_EQ(sun.shadows, ShadowMode::None);
    // The former mode is not remembered: Hard goes to None and comes back as Soft.
    toggle.setIsOn(true);
    EXPECT_EQ(sun.shadows, ShadowMode::Soft);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info: Directional Light найден: Sun",
                                                   "info: Кнопка ToggleShadowButton найдена и настроена.",
                                                   "info: Тени отключены", "info: Тени включены (Soft Shadows)"}));
}

TEST_F(Shadows, StoredChoiceHoldsInEveryLevel_AndTheToggleStoresItsOwn) {
    // The stored flag is the opposite of the toggle: 1 means shadows off, so the toggle must go
    // from on to off at creation, and switching it on later stores 0.
    store->setInt("NoShadows", 1);
    engine::render::LightComponent& sun = addLight(engine::render::LightType::Directional, ShadowMode::Soft);
    engine::ui::Toggle& toggle = addToggle(true);
    createShadowToggle();
    EXPECT_EQ(sun.shadows, ShadowMode::None) << "switched off in the settings, off in this level too";
    EXPECT_FALSE(toggle.isOn());
    toggle.setIsOn(true);
    EXPECT_EQ(sun.shadows, ShadowMode::Soft);
    EXPECT_EQ(store->getInt("NoShadows"), 0);
    toggle.setIsOn(false);
    EXPECT_EQ(store->getInt("NoShadows"), 1);
}

}  // namespace
}  // namespace game
