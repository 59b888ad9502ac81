/*
 * Checks the quads that the interface hands over for drawing, and how single pixels of a shape are
 * covered. The fixture tests build a canvas with widgets, call frame() to lay out and draw them,
 * and then read ui.drawList(), which is out of date until that call. The ShapeCoverage tests skip
 * the widgets and pass a hand-made UiQuad to sampleShape(). The clip test drives a UiDrawList
 * directly in the order it needs: glyphs are added with pixel coordinates, clip() drops quads, and
 * finish() scales the coordinates last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/line_plot.hpp"
#include "engine/ui/shape_coverage.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

using DrawList = UiFixture;

TEST_F(DrawList, Panel_IsOneQuadInPixelsWithItsGroupAlpha) {
    ui.setScreenSize({2340, 1080});  // 1.5 px per unit
    GameObject& canvas = makeCanvas();
    GameObject& panel = makeWidget(canvas, "Panel", {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {400, 200}});
    panel.addComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = panel.addComponent<Image>();
    image->shape = ImageShape::RoundedRectangle;
    image->color = {0.0627f, 0.0745f, 0.102f, 0.8f};
    image->edgeColor = {1, 1, 1, 0.2f};
    frame();
    ASSERT_EQ(ui.drawList().quads.size(), 1u);
    const UiQuad& q = ui.drawList().quads[0];
    EXPECT_NEAR(q.center.x, (20 + 200) * 1.5f, 1e-3f);
    EXPECT_NEAR(q.center.y, 1080 - (20 + 100) * 1.5f, 1e-3f);
    EXPECT_NEAR(q.size.x, 600.0f, 1e-3f);
    EXPECT_EQ(q.shape, QuadShape::RoundedRectangle);
    EXPECT_NEAR(q.cornerRadius, 18.0f, 1e-3f);
    EXPECT_NEAR(q.edgeWidth, 1.5f, 1e-3f);
    EXPECT_NEAR(q.color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(q.edgeColor.a, 0.1f, 1e-5f);
}

// The single letter gives one glyph, so the list is the button's quad followed by its label's.
// Dimming at both levels would leave the label at 0.4 * 0.4 = 0.16.
TEST_F(DrawList, DisabledControl_IsDrawnAtDisabledAlphaWithItsLabel) {
    GameObject& canvas = makeCanvas();
    Button& buy = makeButton(canvas, "Buy", {});
    GameObject& label = makeWidget(buy.gameObject(), "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    label.addComponent<Text>()->text = "I";
    buy.interactable = false;
    frame();
    const auto& quads = ui.drawList().quads;
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(quads[1].color.a, 0.4f, 1e-5f) << "dimmed once, not once per level";
}

TEST_F(DrawList, Text_GlyphQuadsReadTheirAtlasInUnitCoordinates) {
    GameObject& canvas = makeCanvas();
    GameObject& label = makeWidget(canvas, "Score", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {600, 60}});
    auto* text = label.addComponent<Text>();
    text->text = "DRIFT 12 400";
    text->font = FontStyle::SansBold;
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    frame();
    const UiDrawList& list = ui.drawList();
    // The text has 12 characters, two of them spaces, which take up room but give no quad.
    ASSERT_EQ(list.quads.size(), 10u) << "one quad per visible character";
    ASSERT_EQ(list.atlases.size(), 1u);
    const GlyphAtlas& atlas = *list.atlases[0];
    float coverage = 0.0f;
    for (const UiQuad& q : list.quads) {
        EXPECT_EQ(q.texture, QuadTexture::GlyphAtlas);
        EXPECT_GE(q.uvTopLeft.x, 0.0f);
        EXPECT_LE(q.uvBottomRight.y, 1.0f);
        EXPECT_GT(q.uvBottomRight.x, q.uvTopLeft.x);
        // Takes the atlas pixel in the middle of the glyph's area, with rows stored one after
        // another. The middle of a letter such as D can be empty, so the values are summed over
        // the whole text instead of checked one by one.
        const int x = static_cast<int>((q.uvTopLeft.x + q.uvBottomRight.x) * 0.5f * static_cast<float>(atlas.width()));
        const int y = static_cast<int>((q.uvTopLeft.y + q.uvBottomRight.y) * 0.5f * static_cast<float>(atlas.height()));
        coverage += atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)];
        // The label is 60 units high and starts 10 below the top, so at 1 px per unit it spans y
        // from 650 to 710.
        EXPECT_GT(q.center.y, 720 - 70);
        EXPECT_LT(q.center.y, 720 - 10);
    }
    EXPECT_GT(coverage, 0.0f) << "the texture coordinates point at inked pixels";
}

TEST(ShapeCoverage, GaugeArc_CoversOnlyItsSweep) {
    // A rev arc: a ring starting at 12 o'clock and sweeping a quarter turn clockwise.
    UiQuad q;
    // The outer radius is 50 and the band 10 thick, so it covers distances from 40 to 50: 45 is
    // its middle and 20 lies in the hole. Angles grow anticlockwise from the right, so a quarter
    // turn clockwise from 90 degrees ends at 0.
    q.center = {100, 100};
    q.size = {100, 100};
    q.shape = QuadShape::Ring;
    q.ringThickness = 10;
    q.fill = QuadFill::Radial;
    q.fillAmount = 0.25f;
    q.fillStart = glm::radians(90.0f);
    q.fillClockwise = true;
    const float r = 45.0f;  // in the middle of the band
    auto at = [&](float degrees) {
        return sampleShape(q, q.center + r * Vec2{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}).coverage;
    };
    EXPECT_FLOAT_EQ(at(60), 1.0f) << "upper right: inside the sweep";
    EXPECT_FLOAT_EQ(at(120), 0.0f) << "upper left: before the start";
    EXPECT_FLOAT_EQ(at(-30), 0.0f) << "lower right: past the end";
    EXPECT_FLOAT_EQ(sampleShape(q, q.center + Vec2{0, 20}).coverage, 0.0f) << "the hole";
}

TEST(ShapeCoverage, RoundedPanel_CutsItsCornersAndDrawsItsEdgeInside) {
    UiQuad q;
    q.center = {0, 0};
    q.size = {200, 100};
    q.shape = QuadShape::RoundedRectangle;
    q.cornerRadius = 12;
    q.edgeWidth = 1;
    q.edgeColor = {1, 1, 1, 0.2f};
    // The corner's circle is centred at (-88, -38). This point is 11.5 away from it on both axes,
    // about 16.3 in all and so beyond the radius of 12.
    EXPECT_FLOAT_EQ(sampleShape(q, {-99.5f, -49.5f}).coverage, 0.0f) << "the corner is cut";
    EXPECT_FLOAT_EQ(sampleShape(q, {-99.5f, 0}).coverage, 1.0f);
    EXPECT_GT(sampleShape(q, {-99.5f, 0}).edge, 0.9f) << "the outermost pixel is edge";
    // Ten pixels in from the left side, well past the edge's width of 1.
    EXPECT_FLOAT_EQ(sampleShape(q, {-90, 0}).edge, 0.0f);
    // After the quarter turn the panel reaches 50 to each side and 100 up and down, so (0, 90)
    // falls inside and (90, 0) outside. The same points would give the opposite result without the
    // rotation.
    q.rotation = glm::radians(90.0f);
    EXPECT_FLOAT_EQ(sampleShape(q, {0, 90}).coverage, 1.0f) << "turned: now tall";
    EXPECT_FLOAT_EQ(sampleShape(q, {90, 0}).coverage, 0.0f);
}

// A screen mixes styles and sizes (a big bold score, small captions); they
// all read one texture, so the whole interface can be one draw.
TEST_F(DrawList, TextsOfEveryStyleAndSize_ShareOneAtlas) {
    GameObject& canvas = makeCanvas();
    const std::pair<FontStyle, float> looks[] = {{FontStyle::SansBold, 72}, {FontStyle::Sans, 14}, {FontStyle::Sans, 30}};
    for (const auto& [style, size] : looks) {
        GameObject& label = makeWidget(canvas, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        auto* text = label.addComponent<Text>();
        text->text = "Cash 1200$";
        text->font = style;
        text->fontSize = size;
    }
    // One frame draws all three labels, so the count below covers both styles and all three sizes
    // together.
    frame();
    EXPECT_EQ(ui.drawList().atlases.size(), 1u);
}

}  // namespace
}  // namespace engine::ui::testing

namespace engine::ui::testing {
namespace {

// Three values make two segments, spaced evenly over the width of 200. A value v lies at 100 + v /
// 10 * 50, so 10 reaches the top at 150, and 25 would lie at 225 if it were not held to the
// maximum.
TEST_F(DrawList, LinePlot_IsOneQuadPerSegmentHeldWithinItsRange) {
    ui.setScreenSize({1280, 720});  // 1 px per unit
    GameObject& canvas = makeCanvas();
    GameObject& graph = makeWidget(canvas, "Graph", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 50}});
    auto* plot = graph.addComponent<LinePlot>();
    plot->minimum = 0.0f;
    plot->maximum = 10.0f;
    plot->lineWidth = 2.0f;
    const float values[] = {0.0f, 10.0f, 25.0f};  // the last is beyond the top
    plot->setValues(values);
    frame();
    const auto& quads = ui.drawList().quads;
    ASSERT_EQ(quads.size(), 2u);
    // From (100, 100) up to (200, 150), then along the top edge to (300, 150).
    EXPECT_NEAR(quads[0].center.x, 150.0f, 1e-3f);
    EXPECT_NEAR(quads[0].center.y, 125.0f, 1e-3f);
    EXPECT_NEAR(quads[0].rotation, std::atan2(50.0f, 100.0f), 1e-4f);
    EXPECT_NEAR(quads[1].center.y, 150.0f, 1e-3f) << "held at the top";
    EXPECT_NEAR(quads[1].rotation, 0.0f, 1e-4f);
    EXPECT_NEAR(quads[1].size.y, 2.0f, 1e-3f);
}

// Glyphs wait for finish() to turn their atlas pixels into 0..1; dropping
// hidden quads in between must keep each waiting glyph with its own quad.
TEST(DrawListClip, DroppingHiddenQuads_KeepsWaitingGlyphsWithTheirQuads) {
    // At 64 pixels a side, the corners given below as 32 must come out of finish() as 0.5.
    GlyphAtlas atlas(64, 64);
    UiDrawList list;
    auto quadAt = [](float x) {
        UiQuad q;
        q.center = {x, 50.0f};
        q.size = {20.0f, 20.0f};
        q.uvTopLeft = {32.0f, 0.0f};
        q.uvBottomRight = {64.0f, 32.0f};
        return q;
    };
    list.addGlyph(quadAt(10.0f), atlas);   // before the clipped run: untouched
    list.quads.push_back(quadAt(-500.0f)); // a panel scrolled away
    list.addGlyph(quadAt(-400.0f), atlas); // a glyph scrolled away
    list.addGlyph(quadAt(120.0f), atlas);  // a glyph still in view
    // Clipping starts at index 1 and keeps what meets x from 100 to 200. The first quad, around x
    // = 10, lies outside too but comes before that index and stays. The last one moves from index
    // 3 to 1.
    list.clip(1, Rect{{100.0f, 0.0f}, {100.0f, 100.0f}});
    list.finish();
    ASSERT_EQ(list.quads.size(), 2u);
    // If the waiting glyphs kept their old indices, finish() would miss the quad that moved, and
    // its corner would still read 32.
    for (const UiQuad& q : list.quads) {
        EXPECT_FLOAT_EQ(q.uvTopLeft.x, 0.5f);
        EXPECT_FLOAT_EQ(q.uvBottomRight.y, 0.5f);
    }
    EXPECT_FALSE(list.quads[0].clipped);
    EXPECT_TRUE(list.quads[1].clipped);
    EXPECT_FLOAT_EQ(list.quads[1].center.x, 120.0f);
}

}  // namespace
}  // namespace engine::ui::testing
