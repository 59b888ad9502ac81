/*
 * Checks that a group keeps its toggles to one choice, whether a click, code or a scene file makes
 * it, and how allowSwitchOff and leaving the group loosen that rule. The first fixture builds
 * three toggles in code and logs each change as text in the shared events list, so the order of
 * changes can be compared as well as the end state. The last test loads a scene instead, where the
 * toggles find their group through a stored field.
 */
#include <gtest/gtest.h>

#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

class ToggleGroupTest : public UiFixture {
protected:
    ToggleGroupTest() {
        GameObject& canvas = makeCanvas();
        group = canvas.addComponent<ToggleGroup>();
        const char* names[] = {"T0", "T1", "T2"};
        for (int i = 0; i < 3; ++i) {
            GameObject& o = makeWidget(canvas, names[i], {.position = {150.0f * static_cast<float>(i), 0}});
            o.addComponent<Image>();
            auto* t = o.addComponent<Toggle>();
            t->setGroup(group);
            const std::string name = o.name;
            // The name is captured by value because the loop's string is gone by the time the
            // listener runs. Listening starts after setGroup, so a change made by joining is not
            // logged.
            t->onValueChanged.addListener([this, name](const ValueArray& v) {
                events.push_back(name + (v.at(0).asBool() ? " on" : " off"));
            });
            toggles.push_back(t);
        }
        frame();
    }
    std::vector<bool> states() const {
        std::vector<bool> out;
        for (const Toggle* t : toggles) out.push_back(t->isOn());
        return out;
    }

    ToggleGroup* group;
    std::vector<Toggle*> toggles;
};

TEST_F(ToggleGroupTest, StartsWithExactlyOneOn_AndAClickMovesTheChoice) {
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
    events.clear();
    ASSERT_EQ(ui.click(toggles[2]->gameObject()), "");
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    // The old choice is reported off before the new one is reported on, so a listener to T2 finds
    // T0 already off.
    EXPECT_EQ(events, (std::vector<std::string>{"T0 off", "T2 on"}));
    ASSERT_EQ(ui.click(toggles[2]->gameObject()), "");
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true})) << "the choice cannot be clicked away";
    toggles[1]->setIsOn(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false})) << "code choosing one follows the same rule";
}

TEST_F(ToggleGroupTest, AllowSwitchOff_LetsTheChoiceBeClickedOff) {
    group->allowSwitchOff = true;
    ASSERT_EQ(ui.click(toggles[0]->gameObject()), "");
    EXPECT_FALSE(group->anyTogglesOn());
    EXPECT_EQ(group->activeToggle(), nullptr);
    toggles[2]->setIsOn(true);
    EXPECT_EQ(group->activeToggle(), toggles[2]);
    group->SetAllTogglesOff();
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
}

TEST_F(ToggleGroupTest, AToggleThatLeavesTheGroup_IsNoLongerSwitchedByIt) {
    toggles[1]->setGroup(nullptr);
    toggles[1]->setIsOn(true);
    // T0 is still on here, since T1 switched on outside the group. T2 then turns off T0, the
    // group's own choice, and leaves T1 alone: false, true, true.
    toggles[2]->setIsOn(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, true}));
}

}  // namespace
}  // namespace engine::ui::testing

namespace engine::ui::testing {
namespace {

using ToggleGroupScene = UiFixture;

TEST_F(ToggleGroupScene, TogglesJoinThroughTheirGroupField_TheFirstOnStaysOn) {
    engine.loadSceneNow("tabs");
    frame();
    // Looks the toggle up anew at each call, so the same line reads the state before and after the
    // click.
    auto on = [&](const char* path) { return engine.find(path)->getComponent<Toggle>()->isOn(); };
    EXPECT_FALSE(on("Canvas/Cars"));
    EXPECT_TRUE(on("Canvas/Paint"));
    EXPECT_FALSE(on("Canvas/Tracks")) << "two were on in the file; the first keeps the choice";
    ASSERT_EQ(ui.click(*engine.find("Canvas/Cars")), "");
    EXPECT_TRUE(on("Canvas/Cars"));
    EXPECT_FALSE(on("Canvas/Paint"));
}

}  // namespace
}  // namespace engine::ui::testing
