/*
 * Checks how anchors, pivot, offset and canvas scale turn a widget into a rectangle of screen
 * pixels. The tests build a small interface, run one frame, then map the corners of the local rect
 * through screenFromLocal(). A table covers upright widgets at two screen sizes, another test
 * covers a scaled child inside a turned parent, and a third asks a bare Canvas for its scale
 * factor without running the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

struct LayoutCase {
    const char* name;
    Vec2 screen;
    // In canvas units, not pixels. In BottomRightCornerPhone the anchor sits at 1560, 0 and the
    // offset moves the pivot to 1540, 20. The pivot is the bottom-right corner, so 300 units of
    // width put the left edge at 1240; times 1.5 that gives 1860, 30.
    Place place;
    Vec2 expectedMin;   // px, bottom-left corner on screen
    Vec2 expectedSize;  // px
};

class Layout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, PlacesTheRectangleOnScreen) {
    const LayoutCase& c = GetParam();
    ui.setScreenSize(c.screen);
    GameObject& w = makeWidget(makeCanvas(), "W", c.place);
    // The rectangle is read only after a frame has run with the new screen size and widget in
    // place.
    frame();
    const auto* rt = w.getComponent<RectTransform>();
    const Vec2 min = rt->screenFromLocal().apply(rt->rect().min);
    const Vec2 max = rt->screenFromLocal().apply(rt->rect().max());
    EXPECT_NEAR(min.x, c.expectedMin.x, 1e-3f);
    EXPECT_NEAR(min.y, c.expectedMin.y, 1e-3f);
    EXPECT_NEAR(max.x - min.x, c.expectedSize.x, 1e-3f);
    EXPECT_NEAR(max.y - min.y, c.expectedSize.y, 1e-3f);
}

// At 2340 × 1080 the canvas matches the height: 1.5 px per unit, 1560 × 720 units.
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{"CentredFixed", {1280, 720}, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {540, 310}, {200, 100}},
        LayoutCase{"CentredFixedPhone", {2340, 1080}, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {1020, 465}, {300, 150}},
        LayoutCase{"BottomRightCorner", {1280, 720}, {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {300, 200}}, {960, 20}, {300, 200}},
        LayoutCase{"BottomRightCornerPhone", {2340, 1080}, {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {300, 200}}, {1860, 30}, {450, 300}},
        LayoutCase{"PivotOffsetsFromAnchor", {1280, 720}, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}}, {10, 660}, {100, 50}},
        LayoutCase{"StretchWithMargins", {1280, 720}, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, {20, 20}, {1240, 680}},
        LayoutCase{"StretchWithMarginsPhone", {2340, 1080}, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, {30, 30}, {2280, 1020}},
        LayoutCase{"TopBarPhone", {2340, 1080}, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}}, {0, 960}, {2340, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

// At match 0.5 the geometric mean is sqrt(1.828 × 1.5), about 1.656, where a plain average would
// give 1.664. The tolerance of 1e-4 tells the two apart.
TEST(Canvas, ScaleFor_BlendsWidthAndHeightGeometrically) {
    Canvas canvas;
    const Vec2 phone{2340, 1080};
    struct Case {
        float match;
        float scale;
    };
    for (const Case c : {Case{0.0f, 2340.0f / 1280.0f}, Case{1.0f, 1.5f}, Case{0.5f, std::sqrt(2340.0f / 1280.0f * 1.5f)}}) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFor(phone), c.scale, 1e-4f) << "match " << c.match;
    }
    canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(canvas.scaleFor(phone), 2.0f);
}

using RectLayout = UiFixture;

TEST_F(RectLayout, Child_FollowsParentScaleAndRotation) {
    GameObject& panel = makeWidget(makeCanvas(), "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    panel.transform().setLocalEulerAngles({0, 0, 90});
    GameObject& inner = makeWidget(panel, "Inner", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    inner.transform().setLocalScale({0.5f, 0.5f, 1});
    frame();
    const auto* rt = inner.getComponent<RectTransform>();
    // Half of 200 × 100 about the centre, turned a quarter to the left: 50 wide, 100 tall.
    const Vec2 a = rt->screenFromLocal().apply(rt->rect().min);
    const Vec2 b = rt->screenFromLocal().apply(rt->rect().max());
    // Min lands at 665, 310 and max at 615, 410, so the x difference is negative and needs the
    // abs.
    EXPECT_NEAR(std::abs(b.x - a.x), 50.0f, 1e-3f);
    EXPECT_NEAR(std::abs(b.y - a.y), 100.0f, 1e-3f);
    EXPECT_NEAR(rt->screenCenter().x, 640.0f, 1e-3f);
    EXPECT_NEAR(rt->screenCenter().y, 360.0f, 1e-3f);
    EXPECT_GT(a.x, b.x) << "the local x axis points up after turning left, so min lies right of max";
}

}  // namespace
}  // namespace engine::ui::testing
