/*
 * Checks which button a mouse, a finger or a scripted action reaches, and which events it then
 * gets. Input is only set on the engine; frame() handles it, comparing the pointer with the
 * widgets as they are at that moment. The buttons report to the fixture's shared `events` list,
 * whose order the tests compare, while pressed() tells whether one is held. Scripted calls such as
 * ui.click() need no pointer and return a reason when refused or an empty string on success.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

// Two buttons overlapping at the screen's centre; "Top" is the later sibling.
class Pointers : public UiFixture {
protected:
    Pointers()
        : canvas(makeCanvas()),
          bottom(makeButton(canvas, "Bottom", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}})),
          topGroup(makeWidget(canvas, "Group", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})),
          top(makeButton(topGroup, "Top", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}})) {
        group = topGroup.addComponent<CanvasGroup>();
    }

    // The constructor builds each of these from the ones before it, and members are initialised in
    // the order of their declaration, so this order must stay.
    GameObject& canvas;
    Button& bottom;
    GameObject& topGroup;
    Button& top;
    CanvasGroup* group;
    // The middle of the 1280 × 720 screen, covered by both buttons.
    static constexpr Vec2 kCentre{640, 360};
};

struct CoverCase {
    const char* name;
    // A plain function pointer, so only lambdas without captures fit; they get what they need as
    // arguments.
    void (*setUp)(Button& top, CanvasGroup& group);
    std::vector<std::string> expected;
};

class PointerCover : public Pointers, public ::testing::WithParamInterface<CoverCase> {};

// The point lies on both buttons, so each case shows one of three outcomes. Top gets the click, or
// Top is passed over (inactive, invisible or letting pointers through) and Bottom gets it, or Top
// catches the pointer but may not act, and neither button hears of it.
TEST_P(PointerCover, TopmostUsableWidgetGetsTheClick) {
    GetParam().setUp(top, *group);
    mouseClick(kCentre);
    EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerCover,
    ::testing::Values(
        CoverCase{"LaterSiblingOnTop", [](Button&, CanvasGroup&) {}, {"Top.press", "Top.release", "Top.click"}},
        CoverCase{"InactiveGetsNothing", [](Button& b, CanvasGroup&) { b.gameObject().setActive(false); },
                  {"Bottom.press", "Bottom.release", "Bottom.click"}},
        CoverCase{"GroupAlphaZeroGetsNothing", [](Button&, CanvasGroup& g) { g.alpha = 0.0f; },
                  {"Bottom.press", "Bottom.release", "Bottom.click"}},
        CoverCase{"GroupLettingPointersThrough", [](Button&, CanvasGroup& g) { g.blocksRaycasts = false; },
                  {"Bottom.press", "Bottom.release", "Bottom.click"}},
        CoverCase{"LockedGroupStillCatchesThePointer", [](Button&, CanvasGroup& g) { g.interactable = false; }, {}},
        CoverCase{"NonInteractableCatchesThePointer", [](Button& b, CanvasGroup&) { b.interactable = false; }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The disc's radius is 50. The offset (45, 45) is about 63.6 away and misses it, (30, -30) is
// about 42.4 away and hits. A ring counts with its hole, and a rounded rectangle with its corners.
// What misses Top lands on Bottom, which spans ±100, so there are three events either way.
TEST_F(Pointers, RoundButton_TakesOnlyItsDisc) {
    struct Case {
        ImageShape shape;
        Vec2 offset;  // px from the centre; Top spans ±50
        const char* expected;
    };
    for (const Case c : {Case{ImageShape::Circle, {45, 45}, "Bottom.click"}, Case{ImageShape::Circle, {30, -30}, "Top.click"},
                         Case{ImageShape::Ring, {0, 0}, "Top.click"}, Case{ImageShape::Ring, {-40, 40}, "Bottom.click"},
                         Case{ImageShape::RoundedRectangle, {45, 45}, "Top.click"}}) {
        top.gameObject().getComponent<Image>()->shape = c.shape;
        // The list lasts for the whole test, so the previous round's events must go before the
        // next click.
        events.clear();
        mouseClick(kCentre + c.offset);
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events.back(), c.expected) << static_cast<int>(c.shape) << " at " << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(Pointers, HigherSortOrderCanvasIsOnTop) {
    GameObject& overlay = makeCanvas("Overlay", 5);
    makeButton(overlay, "Overlay", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
    // Raised only after both canvases exist. Overlay is newer and had the order 5, so Top wins
    // only if the current sort order is what counts.
    canvas.getComponent<Canvas>()->sortOrder = 10;
    mouseClick(kCentre);
    EXPECT_EQ(events, (std::vector<std::string>{"Top.press", "Top.release", "Top.click"}));
}

TEST_F(Pointers, Pedal_PressAndReleaseAcrossFrames) {
    engine.input().setMousePosition(kCentre);
    engine.input().setMouseButton(0, true);
    frame();
    EXPECT_EQ(events, std::vector<std::string>{"Top.press"});
    EXPECT_TRUE(top.pressed());
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(events.size(), 1u) << "holding sends nothing more";
    const auto& quads = ui.drawList().quads;
    ASSERT_EQ(quads.size(), 2u);
    // Top is drawn after Bottom, hence index 1, and its width of 100 shrinks to 95 while held.
    EXPECT_NEAR(quads[1].size.x, 95.0f, 1e-3f) << "a held button is drawn at 0.95";

    engine.input().setMouseButton(0, false);
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Top.press", "Top.release", "Top.click"}));
    EXPECT_FALSE(top.pressed());
}

// The move and the release arrive in the same frame. The button that took the press still gets the
// release, but a click also needs the pointer to be on it.
TEST_F(Pointers, ReleaseAwayFromTheButton_IsNoClick) {
    engine.input().setMousePosition(kCentre);
    engine.input().setMouseButton(0, true);
    frame();
    engine.input().setMousePosition({10, 10});
    engine.input().setMouseButton(0, false);
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Top.press", "Top.release"}));
}

TEST_F(Pointers, HidingAHeldButton_ReleasesItWithoutAClick) {
    engine.input().setMousePosition(kCentre);
    engine.input().setMouseButton(0, true);
    frame();
    // The mouse button stays down throughout, so the release must come from the button going
    // inactive; otherwise it would stay pressed while hidden.
    topGroup.setActive(false);
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Top.press", "Top.release"}));
    EXPECT_FALSE(top.pressed());
}

using Touches = UiFixture;

TEST_F(Touches, TwoThumbsHoldTwoButtonsAtOnce) {
    GameObject& canvas = makeCanvas();
    // Covers 20 to 170 px on both axes, so its middle is 95. Gas mirrors it at the right: 1280 -
    // 20 - 75 = 1185.
    Button& steer = makeButton(canvas, "Steer", {{0, 0}, {0, 0}, {0, 0}, {20, 20}, {150, 150}});
    Button& gas = makeButton(canvas, "Gas", {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {150, 150}});
    const Vec2 left{95, 95};
    const Vec2 right{1185, 95};
    touches({Touch{0, left, {}, TouchPhase::Began}, Touch{1, right, {}, TouchPhase::Began}});
    EXPECT_TRUE(steer.pressed());
    EXPECT_TRUE(gas.pressed());
    touches({Touch{0, left, {}, TouchPhase::Stationary}, Touch{1, right, {}, TouchPhase::Ended}});
    EXPECT_TRUE(steer.pressed());
    EXPECT_FALSE(gas.pressed());
    // A cancelled touch releases the button without a click, unlike the ended one above.
    touches({Touch{0, left, {}, TouchPhase::Canceled}});
    EXPECT_FALSE(steer.pressed());
    EXPECT_EQ(events, (std::vector<std::string>{"Steer.press", "Gas.press", "Gas.release", "Gas.click", "Steer.release"}));
}

struct RefusalCase {
    const char* name;
    // Bottom is passed for the Covered case, which moves it into the group after Top. As the later
    // sibling it then lies over Top.
    void (*setUp)(Button& top, CanvasGroup& group, Button& bottom);
    const char* reason;
};

class ScriptedRefusal : public Pointers, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ScriptedRefusal, ClickIsRefusedWithTheReason) {
    GetParam().setUp(top, *group, bottom);
    // The returned text only has to contain the expected reason. A refused click must also leave
    // no events, not even a press.
    const std::string why = ui.click(top.gameObject());
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
    EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedRefusal,
    ::testing::Values(
        RefusalCase{"Inactive", [](Button&, CanvasGroup& g, Button&) { g.gameObject().setActive(false); },
                    "Canvas/Group/Top is inactive (its parent Canvas/Group is switched off)"},
        RefusalCase{"NotInteractable", [](Button& b, CanvasGroup&, Button&) { b.interactable = false; },
                    "Canvas/Group/Top is not interactable"},
        RefusalCase{"Disabled", [](Button& b, CanvasGroup&, Button&) { b.setEnabled(false); }, "its Button is disabled"},
        RefusalCase{"HiddenByAlpha", [](Button&, CanvasGroup& g, Button&) { g.alpha = 0.0f; },
                    "the canvas group on Canvas/Group has alpha 0"},
        RefusalCase{"LockedByGroup", [](Button&, CanvasGroup& g, Button&) { g.interactable = false; },
                    "the canvas group on Canvas/Group is not interactable"},
        RefusalCase{"Covered",
                    [](Button&, CanvasGroup& g, Button& bottom) { bottom.gameObject().setParent(&g.gameObject(), false); },
                    "Canvas/Group/Top is covered by Canvas/Group/Bottom"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pointers, ScriptedPressAndRelease_ActLikeAThumb) {
    EXPECT_EQ(ui.press(top.gameObject()), "");
    EXPECT_TRUE(top.pressed());
    EXPECT_NE(ui.press(top.gameObject()), "") << "already held";
    // The mouse is not down during this frame, so it also shows that a scripted hold lasts until
    // it is released.
    frame();
    EXPECT_EQ(ui.release(top.gameObject()), "");
    EXPECT_NE(ui.release(top.gameObject()), "") << "not held any more";
    EXPECT_EQ(events, (std::vector<std::string>{"Top.press", "Top.release", "Top.click"}));
    // Both buttons share a centre, so Top covers the point where Bottom would be clicked, just as
    // it would for a thumb.
    EXPECT_EQ(ui.click(bottom.gameObject()), "Canvas/Bottom is covered by Canvas/Group/Top");
}

}  // namespace
}  // namespace engine::ui::testing
