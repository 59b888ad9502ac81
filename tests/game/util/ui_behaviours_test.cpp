// The small interface behaviours, each on a headless engine for a few frames.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/components/light_component.hpp"
#include "engine/render/components/render_types.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/util/button_animation.hpp"
#include "game/util/button_color.hpp"
#include "game/util/button_cooldown.hpp"
#include "game/util/clicker.hpp"
#include "game/util/light_anim.hpp"
#include "game/util/register_types.hpp"
#include "game/util/text_color.hpp"

namespace game {
namespace {

/// The code console's OK handler as the scene binds it: notes what the field held when it ran.
class ConsoleProbe : public engine::Reflected<ConsoleProbe, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "ConsoleProbe";
    // Publishes Submit under its name, so that a button in the scene file can be bound to it.
    static void reflect(engine::TypeBuilder<ConsoleProbe>& t) { t.method("Submit", &ConsoleProbe::Submit); }
    void Submit() { seen.push_back(engine().find("Canvas/Code")->getComponent<engine::ui::InputField>()->text()); }
    std::vector<std::string> seen;
};

// The interface system is built with a reference to the engine, so the engine is declared first
// and outlives it.
class UiBehaviours : public ::testing::Test {
protected:
    UiBehaviours() : engine(engine::EngineOptions{COUNTERSTEER_TEST_DATA_DIR}), ui(engine, fonts()) {
        engine::ui::registerUiTypes(engine.types());
        engine::render::registerRenderTypes(engine.types());
        registerUtilTypes(engine.types());
        // Needed before the "console" scene is loaded, since that scene contains a ConsoleProbe.
        engine.types().add<ConsoleProbe>();
        engine.addSystem(ui);
    }
    // The engine outlives the system by a moment, because members are destroyed in reverse order.
    // It must let go of the system before that.
    ~UiBehaviours() override { engine.removeSystem(ui); }
    static engine::ui::FontLibrary& fonts() {
        // Created on first use and then shared by the tests of this process, so the fixture does
        // not build a library for each test.
        static engine::ui::FontLibrary library;
        return library;
    }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    engine::GameObject& make(const std::string& name) { return engine.activeScene().createObject(name); }
    engine::ui::Button& button(engine::Color colour = {1, 1, 1, 1}) {
        engine::GameObject& o = make("Button");
        o.addComponent<engine::ui::Image>()->color = colour;
        return *o.addComponent<engine::ui::Button>();
    }

    engine::Engine engine;
    engine::ui::UiSystem ui;
};

// The scale changes by 1.2 per second, which is 0.024 per frame. Five frames give 1.12 and nine
// give 1.216, the first value past the limit of 1.2. The peak is not clamped, so the way down
// starts from 1.216.
TEST_F(UiBehaviours, ButtonAnimation_GrowsByTheFactorPerSecond_AndTurnsAtThePeak) {
    engine::ui::Button& b = button();
    engine::GameObject& o = make("Pulse");
    auto* pulse = o.addComponent<ButtonAnimation>();
    pulse->button.reset(&b);
    pulse->awake();  // the button was set after the object was created
    frames(5);       // 0.1 s at 1.2 a second
    EXPECT_NEAR(b.transform().localScale().x, 1.12f, 1e-4f);
    EXPECT_NEAR(b.transform().localScale().z, 1.12f, 1e-4f) << "every axis";
    frames(4);  // the step that reaches 1.2 (about a sixth of a second) turns it
    EXPECT_FALSE(pulse->isScalingUp);
    const float peak = b.transform().localScale().x;
    EXPECT_GE(peak, 1.2f);
    frames(1);
    EXPECT_NEAR(b.transform().localScale().x, peak - 0.024f, 1e-4f);
    // Eight frames bring 1.192 back to about 1. The other two leave room for rounding before the
    // turn.
    frames(10);
    EXPECT_TRUE(pulse->isScalingUp) << "back at the initial scale it grows again";
    pulse->isScalingUp = false;
    pulse->StartScaleAnimation();
    EXPECT_TRUE(pulse->isScalingUp);
}

TEST_F(UiBehaviours, ButtonColor_FadesFromTheStartColourToEachTarget_KeepingItsAlpha) {
    engine::ui::Button& b = button({0, 0, 0, 0.5f});
    auto* fade = make("Fade").addComponent<ButtonColor>();
    fade->button.reset(&b);
    // Run by hand again because the button was bound after the component was added. The colour the
    // button has now becomes the start of every fade.
    fade->awake();
    fade->colors = {{1, 0, 0, 0}, {0, 1, 0, 0}};
    auto colour = [&] { return b.gameObject().getComponent<engine::ui::Image>()->color; };
    // Steps of 1/32 s add up exactly, so each fade ends on a known frame.
    constexpr float dt = 1.0f / 32.0f;
    frames(16, dt);  // half of the first fade
    EXPECT_NEAR(colour().r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour().g, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(colour().a, 0.5f) << "the targets' alpha 0 is not used";
    // 32 steps of 1/32 s make up the 1 s a fade lasts. At its end the colour jumps back to the
    // start colour and does not rest on the target.
    frames(16, dt);  // the fade is over: the next starts again from black
    EXPECT_EQ(fade->currentIndex, 1);
    EXPECT_NEAR(colour().r, 0.0f, 1e-4f);
    EXPECT_NEAR(colour().g, 0.0f, 1e-4f);
    frames(32, dt);
    EXPECT_EQ(fade->currentIndex, 0) << "wraps after the last";

    // The index is back at 0 here, so it is still valid for the shorter list.
    fade->colors = {{0, 0, 1, 1}};
    frames(31, dt);
    EXPECT_NEAR(colour().b, 31.0f / 32.0f, 1e-4f);
    frames(1, dt);
    EXPECT_NEAR(colour().b, 0.0f, 1e-4f) << "one colour: the same fade again from the start";
}

TEST_F(UiBehaviours, TextColor_ShowsTheFirstColourAtOnce_ThenStepsEveryCycle) {
    engine::GameObject& o = make("Label");
    auto* label = o.addComponent<engine::ui::Text>();
    auto* cycle = o.addComponent<TextColor>();
    cycle->text.reset(label);
    cycle->colors = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}};
    // A cycle is 25 frames long. The second colour is therefore due after 1 + 24 frames, and 50
    // more complete the third cycle and wrap to the first colour.
    cycle->cycleDuration = 0.5f;
    frames(1);
    EXPECT_EQ(label->color, (engine::Color{1, 0, 0, 1}));
    frames(24);
    EXPECT_EQ(label->color, (engine::Color{0, 1, 0, 0.5f})) << "all four components";
    frames(50);
    EXPECT_EQ(label->color, (engine::Color{1, 0, 0, 1})) << "wraps after the last";
    cycle->colors.clear();
    // Longer than one cycle, so a change of colour would have been due.
    frames(30);
    EXPECT_EQ(label->color, (engine::Color{1, 0, 0, 1})) << "no colours: nothing changes";
}

// Works on the "console" scene, which holds the code field, the submit button, the timer text, the
// lock and the probe. The base constructor has registered all types by the time the scene is
// loaded, and one frame runs before the tests use it.
class Cooldown : public UiBehaviours {
protected:
    Cooldown() {
        engine.loadSceneNow("console");
        frames(1);
        lock = engine.find("Lock")->getComponent<ButtonCooldown>();
    }
    // Returns an empty string when both the typing and the click were accepted, otherwise the
    // reason for the refusal. If typing is refused, the button is not clicked.
    std::string submit(const std::string& code) {
        if (std::string why = ui.type(*engine.find("Canvas/Code"), code); !why.empty()) return why;
        return ui.click(*engine.find("Canvas/Submit"));
    }
    std::string field() { return engine.find("Canvas/Code")->getComponent<engine::ui::InputField>()->text(); }
    std::string timer() { return engine.find("Canvas/Timer")->getComponent<engine::ui::Text>()->text; }
    const std::vector<std::string>& seen() { return engine.find("Console")->getComponent<ConsoleProbe>()->seen; }

    ButtonCooldown* lock = nullptr;
};

TEST_F(Cooldown, TheCooldownCode_LocksTheButtonForTenSeconds_AndClearsTheField) {
    ASSERT_EQ(submit("wait1234"), "");
    // The probe noted the code and not an empty string, so it ran before the lock cleared the
    // field.
    EXPECT_EQ(seen(), (std::vector<std::string>{"wait1234"})) << "the console's own handler reads the code first";
    EXPECT_EQ(field(), "");
    EXPECT_FALSE(lock->isButtonActive);
    frames(1);
    // 9.98 s are left at this point and are shown as 10.
    EXPECT_EQ(timer(), "Cooldown: 10");
    EXPECT_NE(submit("abcd0000").find("not interactable"), std::string::npos);
    frames(449);  // 9.0 s in
    EXPECT_EQ(timer(), "Cooldown: 1");
    // This makes 500 frames since the code was entered, exactly 10 s.
    frames(50);
    EXPECT_TRUE(lock->isButtonActive);
    EXPECT_EQ(timer(), "");
    EXPECT_EQ(submit("abcd0000"), "");
}

TEST_F(Cooldown, AnyOtherText_LeavesTheButtonUsableAndTheFieldAlone) {
    // Near misses of the code: one digit too many, upper case, and a space in the middle.
    for (const char* code : {"wait12345", "WAIT1234", "wait 1234"}) {
        ASSERT_EQ(submit(code), "");
        EXPECT_TRUE(lock->isButtonActive) << code;
        // Nothing clears the field between the rounds, so this also shows that typing replaces the
        // old text instead of adding to it.
        EXPECT_EQ(field(), code);
    }
    EXPECT_TRUE(ButtonCooldown::wellFormed("wait1234"));
    // The length of eight is right, but with three letters and five digits the split is wrong.
    EXPECT_FALSE(ButtonCooldown::wellFormed("wai12345"));
    EXPECT_FALSE(ButtonCooldown::wellFormed("Wait1234"));
}

TEST_F(UiBehaviours, LightAnim_StartsDark_AndWithIntervalZeroTogglesEveryFrame) {
    engine::GameObject& o = engine.activeScene().createObject("Beacon");
    auto* light = o.addComponent<engine::render::LightComponent>();
    // The object is inactive while the component is added, so the first switch happens at
    // setActive(true) and not before.
    o.setActive(false);
    o.addComponent<light_anim>();
    o.setActive(true);
    EXPECT_FALSE(light->enabled) << "the first switch happens at once";
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        seen.push_back(light->enabled);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(UiBehaviours, LightAnim_WaitsItsIntervalBetweenSwitches) {
    engine::GameObject& o = engine.activeScene().createObject("Beacon");
    auto* light = o.addComponent<engine::render::LightComponent>();
    o.setActive(false);
    // Set while the object is inactive, so the interval is in force from the first switch on.
    o.addComponent<light_anim>()->interval = 0.5f;
    o.setActive(true);
    // The interval is 25 frames. After 24 the light is still dark, and two more pass the switch
    // with a frame to spare for rounding. Another 25 bring the next switch.
    frames(24);
    EXPECT_FALSE(light->enabled);
    frames(2);
    EXPECT_TRUE(light->enabled);
    frames(25);
    EXPECT_FALSE(light->enabled);
}

TEST_F(UiBehaviours, Clicker_HidesTheTitleOnTheFirstTap_AndCountsEveryTap) {
    engine::GameObject& title = make("Title");
    auto* titleText = title.addComponent<engine::ui::Text>();
    auto* score = make("Score").addComponent<engine::ui::Text>();
    engine::GameObject& o = make("Clicker");
    // Kept inactive until both texts are bound, because the component writes the score as soon as
    // it is activated.
    o.setActive(false);
    auto* counter = o.addComponent<clicker>();
    counter->game_name.reset(titleText);
    counter->score_text.reset(score);
    o.setActive(true);
    EXPECT_EQ(score->text, "0");

    engine::Input& input = engine.input();
    input.setMouseButton(0, true);
    // The button stays down for both frames, so a count per frame would give 2.
    frames(2);  // held: one tap
    input.setMouseButton(0, false);
    EXPECT_EQ(counter->my_score, 1);
    EXPECT_FALSE(title.activeSelf());
    input.setTouches({engine::Touch{0, {10, 10}, {}, engine::TouchPhase::Began}, engine::Touch{1, {50, 50}, {}, engine::TouchPhase::Began}});
    frames(1);
    input.setTouches({});
    // An extra frame with the fingers lifted shows that the release adds no tap.
    frames(1);
    EXPECT_EQ(counter->my_score, 2) << "two fingers in one frame are one tap";
    EXPECT_EQ(score->text, "2");
}

}  // namespace
}  // namespace game
