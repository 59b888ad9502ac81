/*
 * Checks a scrolling list behind a mask: what is drawn and cut, which pointers get through, and
 * how far drags, the wheel and calls from code may move the content. The fixture builds the view
 * and its row anew for each test and runs a frame, so positions are laid out before a test reads
 * them. The scrolling tests then act and compare the content's left edge, which is 100 at rest and
 * -140 at the far end.
 */
#include <gtest/gtest.h>

#include "engine/ui/horizontal_layout.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

// At 1280 × 720 a unit is a pixel. The view spans x 100..300, y 100..200;
// its content is a row of five 80 × 60 buttons 10 apart (440 wide), so at
// rest B0 is at x 100..180, B1 190..270, B2 280..360 (cut by the mask),
// B3 370..450 and B4 460..540 (hidden). y 100..120 is bare view, for drags.
class ScrollView : public UiFixture {
protected:
    ScrollView() {
        view = &makeWidget(makeCanvas(), "View", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
        view->addComponent<Image>();
        view->addComponent<RectMask>();
        scroll = view->addComponent<ScrollRect>();
        // The row hangs from the view's upper left corner and starts 0 wide; fitContent widens it
        // to 5 × 80 + 4 × 10 = 440, while its height stays at the view's 100.
        GameObject& row = makeWidget(*view, "Row", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 100}});
        auto* layout = row.addComponent<HorizontalLayout>();
        layout->spacing = 10.0f;
        layout->fitContent = true;
        content = row.getComponent<RectTransform>();
        scroll->content.reset(content);
        for (int i = 0; i < 5; ++i) buttons.push_back(&makeButton(row, "B" + std::to_string(i), {.size = {80, 60}}).gameObject());
        frame();
    }
    float contentLeft() { return content->screenFromLocal().apply(content->rect().min).x; }
    // One finger goes down, moves in a single jump and lifts. The empty list at the end leaves no
    // touch behind, so a second drag in the same test can use finger 0 again.
    void drag(Vec2 from, Vec2 to) {
        touches({Touch{0, from, {}, TouchPhase::Began}});
        touches({Touch{0, to, to - from, TouchPhase::Moved}});
        touches({Touch{0, to, {}, TouchPhase::Ended}});
        touches({});
    }

    GameObject* view;
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<GameObject*> buttons;
};

TEST_F(ScrollView, Mask_CutsOffWhatLiesOutside_AndDropsWhatItHides) {
    const UiDrawList& list = ui.drawList();
    ASSERT_EQ(list.quads.size(), 4u) << "the view and B0..B2; B3 and B4 are wholly outside";
    EXPECT_FALSE(list.quads[0].clipped) << "a mask does not cut its own graphic";
    // B2 keeps its full quad, centred at (280 + 360) / 2 = 320; the cut at x 300 is carried by
    // clipRect alone.
    const UiQuad& cut = list.quads[3];
    EXPECT_NEAR(cut.center.x, 320.0f, 1e-3f);
    ASSERT_TRUE(cut.clipped);
    EXPECT_EQ(cut.clipRect, (Rect{{100, 100}, {200, 100}}));
}

TEST_F(ScrollView, Pointers_ReachOnlyTheVisiblePart) {
    mouseClick({340, 150});
    EXPECT_TRUE(events.empty()) << "B2's part beyond the mask";
    mouseClick({290, 150});
    EXPECT_EQ(events, (std::vector<std::string>{"B2.press", "B2.release", "B2.click"}));
    const std::string why = ui.click(*buttons[3]);
    EXPECT_NE(why.find("scrolled out of view"), std::string::npos) << why;
    EXPECT_NE(why.find("View"), std::string::npos) << why;
}

TEST_F(ScrollView, Drag_MovesTheContent_NoFurtherThanItsEnds) {
    drag({250, 110}, {150, 110});
    EXPECT_NEAR(contentLeft(), 0.0f, 1e-3f);
    EXPECT_TRUE(ui.click(*buttons[2]).empty()) << "B2 is now at 180..260, its centre inside";

    // The finger travels 750 units, but the first drag has used 100 of the 240 units of overflow,
    // so only 140 are left: the left edge goes from 0 to 300 - 440 = -140.
    drag({250, 110}, {-500, 110});
    EXPECT_NEAR(contentLeft(), -140.0f, 1e-3f) << "the right end stops at the view's right edge";
    EXPECT_NEAR(scroll->normalizedPosition().x, 1.0f, 1e-4f);
    drag({110, 110}, {290, 190});
    EXPECT_NEAR(contentLeft(), 40.0f, 1e-3f) << "the content is as tall as the view: vertical drags do nothing";
}

TEST_F(ScrollView, ADragThatStartsOnAnEntry_ScrollsTheList_WithoutAClick) {
    touches({Touch{0, {140, 150}, {}, TouchPhase::Began}});
    touches({Touch{0, {135, 150}, {}, TouchPhase::Moved}});
    EXPECT_NEAR(contentLeft(), 100.0f, 1e-3f) << "within the threshold it is still a press on B0";
    // These touches carry no delta, so the distance has to come from the positions: 60 - 140 = -80
    // takes the left edge from 100 to 20. The first 5 units, held back by the threshold, are made
    // up for.
    touches({Touch{0, {60, 150}, {}, TouchPhase::Moved}});
    touches({Touch{0, {60, 150}, {}, TouchPhase::Ended}});
    touches({});
    EXPECT_NEAR(contentLeft(), 20.0f, 1e-3f) << "the list follows the finger from where it went down";
    EXPECT_EQ(events, (std::vector<std::string>{"B0.press", "B0.release"}));
}

TEST_F(ScrollView, Wheel_ScrollsASidewaysView_ByItsSensitivity) {
    scroll->vertical = false;
    engine.input().setMousePosition({200, 150});
    engine.input().addMouseScroll(-1.0f);
    frame();
    EXPECT_NEAR(contentLeft(), 60.0f, 1e-3f) << "one notch towards the player shows what lies further right";
}

TEST_F(ScrollView, ScrollToShow_AndNormalizedPosition) {
    scroll->scrollToShow(*buttons[4]->getComponent<RectTransform>());
    frame();
    EXPECT_NEAR(contentLeft(), -140.0f, 1e-3f) << "B4's right edge on the view's";
    // With the content at -140, B1 lies at -50..30, left of the view. Bringing its left edge to
    // 100 takes 150 units, which puts the content at 10.
    scroll->scrollToShow(*buttons[1]->getComponent<RectTransform>());
    frame();
    EXPECT_NEAR(contentLeft(), 10.0f, 1e-3f) << "B1's left edge on the view's";
    scroll->setNormalizedPosition({0.5f, 0.5f});
    frame();
    EXPECT_NEAR(contentLeft(), -20.0f, 1e-3f) << "half of the 240 units it overflows by";
}

TEST_F(ScrollView, ContentSmallerThanTheView_RestsAtTheUpperLeft) {
    // With only B0 active the row shrinks to 80 wide, and to 40 high by the next line, so it fits
    // the 200 × 100 view both ways and scrollBy has no room to move it.
    for (std::size_t i = 1; i < buttons.size(); ++i) buttons[i]->setActive(false);
    content->sizeDelta.y = 40.0f;
    frame();
    scroll->scrollBy({50, -30});
    frame();
    EXPECT_NEAR(contentLeft(), 100.0f, 1e-3f);
    EXPECT_NEAR(content->screenFromLocal().apply(content->rect().max()).y, 200.0f, 1e-3f);
}

TEST_F(ScrollView, MaskInsideAMask_ShowsWhatBothLeaveVisible) {
    GameObject& inner = makeWidget(*buttons[0], "Inner", {.size = {300, 20}});
    inner.addComponent<RectMask>();
    GameObject& leaf = makeWidget(inner, "Leaf", {.size = {500, 500}});
    frame();
    const WidgetNode* node = ui.layout().find(leaf);
    ASSERT_NE(node, nullptr);
    // The outer mask sets the left edge at 100, the inner one the right edge at 290 and both y
    // edges. Of the two masks, clippedBy names the inner one, which is nearer to the leaf.
    EXPECT_EQ(node->clipRect, (Rect{{100, 140}, {190, 20}})) << "inner spans x -10..290, y 140..160";
    EXPECT_EQ(node->clippedBy, &inner);
}

}  // namespace
}  // namespace engine::ui::testing
