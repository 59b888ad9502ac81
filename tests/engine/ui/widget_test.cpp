/*
 * Tests the controls of a scene loaded from disk, with handlers bound by name in that scene.
 * Control changes reach the WidgetLog component, which writes a line for each call, and the tests
 * compare its journal with the expected order. Controls are driven through raw input, through the
 * scripted calls of the UiSystem and through their own setters or reflected fields, so that the
 * same notification rules are checked on these different paths. A last test loads a scene with a
 * bad enum name and reads the error.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

/// The scene's handler target: writes every call into `journal`.
class WidgetLog : public Reflected<WidgetLog, Behaviour> {
public:
    static constexpr const char* kTypeName = "WidgetLog";
    // A handler named in a scene is looked up by these strings, so renaming one here would cut the
    // binding even though the C++ still compiles.
    static void reflect(TypeBuilder<WidgetLog>& t) {
        t.method("SetThrottle", &WidgetLog::SetThrottle)
            .method("SetVolume", &WidgetLog::SetVolume)
            .method("SetShadows", &WidgetLog::SetShadows)
            .method("Note", &WidgetLog::Note)
            .method("Submit", &WidgetLog::Submit);
    }
    void SetThrottle(int v) { journal.push_back("throttle " + std::to_string(v)); }
    // The fraction is dropped in the journal. The slider under test holds whole numbers, so
    // nothing is lost there.
    void SetVolume(float v) { journal.push_back("volume " + std::to_string(static_cast<int>(v))); }
    void SetShadows(bool on) { journal.push_back(on ? "shadows on" : "shadows off"); }
    void Note(std::string text) { journal.push_back("note " + text); }
    void Submit(std::string text) { journal.push_back("submit " + text); }

    std::vector<std::string> journal;
};

class HudScene : public UiFixture {
protected:
    HudScene() {
        // The type has to be known before the load, because the scene contains a WidgetLog.
        engine.types().add<WidgetLog>();
        engine.loadSceneNow("hud");
        frame();
        // Points into the component itself, so later calls show up without another lookup. It and
        // the pointers below are valid only while the loaded scene lives.
        journal = &engine.find("Controller")->getComponent<WidgetLog>()->journal;
        slider = engine.find("Canvas/Volume")->getComponent<Slider>();
        toggle = engine.find("Canvas/Shadows")->getComponent<Toggle>();
        field = engine.find("Canvas/Code")->getComponent<InputField>();
    }
    // The path must exist in the scene: the result of the search is dereferenced unchecked.
    GameObject& object(const char* path) { return *engine.find(path); }

    std::vector<std::string>* journal;
    Slider* slider;
    Toggle* toggle;
    InputField* field;
};

TEST_F(HudScene, StartValuesFromTheFile_NotifyNobody) {
    // Loading and the first frame have set the slider, toggle and field, yet no handler may have
    // been called.
    EXPECT_TRUE(journal->empty());
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(field->text(), "start");
    EXPECT_EQ(engine.find("Canvas/Code/Label")->getComponent<Text>()->text, "start");
}

TEST_F(HudScene, BoundHandlersRunBeforeRuntimeListeners_WithTheirArguments) {
    auto* gas = object("Canvas/Gas").getComponent<Button>();
    for (Event* e : {&gas->onPress, &gas->onRelease, &gas->onClick}) {
        e->addListener([this](const ValueArray&) { journal->push_back("listener"); });
    }
    ASSERT_EQ(ui.press(object("Canvas/Gas")), "");
    EXPECT_EQ(*journal, (std::vector<std::string>{"throttle 1", "listener"}));
    frame();
    ASSERT_EQ(ui.release(object("Canvas/Gas")), "");
    // Letting go over the button raises onRelease and then onClick, and within each event the
    // handler from the scene comes before the listener added in code.
    EXPECT_EQ(*journal, (std::vector<std::string>{"throttle 1", "listener", "throttle 0", "listener", "note click", "listener"}));
}

TEST_F(HudScene, Slider_NotifiesOnlyWhenTheValueChanges) {
    const FieldInfo* valueField = slider->type().findField("value");
    // Writing the reflected field has to notify just as setValue does, so this line alone accounts
    // for "volume 7"; the call after it changes nothing.
    valueField->set(*slider, Value(7.0), nullptr);  // as a script's `set` does
    slider->setValue(7.0f);
    slider->setValue(6.6f);   // whole numbers: 7 again
    slider->setValue(25.0f);  // clamped to 10
    slider->setValue(11.0f);  // still 10
    EXPECT_EQ(*journal, (std::vector<std::string>{"volume 7", "volume 10"}));
    // A scripted slide outside the range is refused with a message, where setValue would clamp the
    // number.
    EXPECT_NE(ui.slide(object("Canvas/Volume"), 12.0f).find("its range is 0 to 10"), std::string::npos);
}

TEST_F(HudScene, Slider_FollowsThePointer) {
    // The slider spans x 440..840 at y 560; a press at a quarter of it picks 2.5, rounded to 3 (whole numbers).
    engine.input().setMousePosition({540, 560});
    // 540 is 100 of the 400 pixels along, and a quarter of the range 0 to 10 is 2.5. The half
    // rounds up to 3.
    engine.input().setMouseButton(0, true);
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // The button is still down, so this is a drag, and a position beyond the end counts as the
    // maximum of 10.
    engine.input().setMousePosition({2000, 560});  // dragged past the end
    frame();
    engine.input().setMouseButton(0, false);
    frame();
    EXPECT_EQ(*journal, (std::vector<std::string>{"volume 3", "volume 10"}));
}

TEST_F(HudScene, Toggle_ClickFlipsAndTogglingToTheSameStateDoesNothing) {
    ASSERT_EQ(ui.click(object("Canvas/Shadows")), "");
    // The click already turned it on. Asking for the same state succeeds with an empty result but
    // adds no line to the journal.
    EXPECT_EQ(ui.toggle(object("Canvas/Shadows"), true), "");
    EXPECT_EQ(ui.toggle(object("Canvas/Shadows"), false), "");
    EXPECT_EQ(*journal, (std::vector<std::string>{"shadows on", "shadows off"}));
}

TEST_F(HudScene, InputField_TypingNotifiesPerCharacterAndEndsOnReturn) {
    // Clicking the field starts the edit and by itself notifies nobody.
    mouseClick(object("Canvas/Code").getComponent<RectTransform>()->screenCenter());
    EXPECT_TRUE(ui.wantsTextInput());
    ui.textInput("ab");
    frame();
    engine.input().setKey(Key::Backspace, true);
    frame();
    // Backspace goes up again before more text arrives; it was down for one frame and removed one
    // character.
    engine.input().setKey(Key::Backspace, false);
    // After "a" there is room for seven more characters, so the digits 8 and 9 are dropped without
    // a notification.
    ui.textInput("123456789");
    frame();
    engine.input().setKey(Key::Return, true);
    frame();
    EXPECT_FALSE(ui.wantsTextInput());
    const std::vector<std::string> expected = {
        "note a",  // the first character replaces the old text
        "note ab", "note a", "note a1", "note a12", "note a123", "note a1234", "note a12345", "note a123456",
        "note a1234567",  // eight characters: the limit
        "submit a1234567"};
    EXPECT_EQ(*journal, expected);
    EXPECT_EQ(engine.find("Canvas/Code/Label")->getComponent<Text>()->text, "a1234567");
}

TEST_F(HudScene, InputField_PressElsewhereEndsTheEdit) {
    // The scripted call does a whole edit: it replaces the old text, notifies for each character
    // and submits.
    ASSERT_EQ(ui.type(object("Canvas/Code"), "go"), "");
    EXPECT_EQ(*journal, (std::vector<std::string>{"note g", "note go", "submit go"}));
    journal->clear();
    mouseClick(object("Canvas/Code").getComponent<RectTransform>()->screenCenter());
    ui.textInput("x");
    frame();
    // The press on another widget first ends the edit, so "submit x" comes before the button's own
    // "throttle 1".
    mouseClick(object("Canvas/Gas").getComponent<RectTransform>()->screenCenter());
    EXPECT_EQ(*journal, (std::vector<std::string>{"note x", "submit x", "throttle 1", "throttle 0", "note click"}));
}

using SceneFile = UiFixture;

TEST_F(SceneFile, UnknownEnumName_NamesFileAndPlace) {
    try {
        engine.loadSceneNow("badenum");
        FAIL() << "expected an error";
    } catch (const SceneError& e) {
        // The message must give the file and the path inside it down to the field, and also the
        // names that would have been accepted.
        const std::string what = e.what();
        EXPECT_NE(what.find("badenum.json at /objects/0/children/0/components/0/fields/shape"), std::string::npos) << what;
        EXPECT_NE(what.find("RoundedRectangle"), std::string::npos) << "lists the choices: " << what;
    }
}

}  // namespace
}  // namespace engine::ui::testing
