// The interface pass against the CPU reference of engine/ui/shape_coverage:
// every pixel's coverage must match it within a small tolerance.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/renderer.hpp"
#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/shape_coverage.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "tests/engine/render/offscreen_gl.hpp"

namespace engine::render {
namespace {

// Draws one interface quad at a time over black and compares the captured frame with the CPU shape
// sampler, pixel by pixel. cases() builds the quads, each with a name that becomes the test's
// name, and InterfacePassTest runs once for each. A second test takes the other way a pixel gets
// its coverage: it puts a block of half-covered texels in a glyph atlas and checks the drawn
// brightness. Both skip before touching the window when no GL context exists.
struct QuadCase {
    std::string name;
    ui::UiQuad quad;
};

// The fill is white, so on a black background a pixel's red and green read directly as coverage.
// The edge and fill fields that are not set here keep their defaults.
ui::UiQuad quad(ui::QuadShape shape, Vec2 centre, Vec2 size) {
    ui::UiQuad q;
    q.shape = shape;
    q.center = centre;
    q.size = size;
    q.color = {1.0f, 1.0f, 1.0f, 1.0f};
    return q;
}

std::vector<QuadCase> cases() {
    std::vector<QuadCase> list;
    ui::UiQuad panel = quad(ui::QuadShape::RoundedRectangle, {160.0f, 90.0f}, {200.0f, 110.0f});
    panel.cornerRadius = 12.0f;
    panel.edgeWidth = 3.0f;
    // A pure red edge differs from the white fill only in green and blue, which lets the test tell
    // edge from fill.
    panel.edgeColor = {1.0f, 0.0f, 0.0f, 1.0f};
    list.push_back({"rounded_panel_with_edge", panel});
    ui::UiQuad ring = quad(ui::QuadShape::Ring, {150.0f, 95.0f}, {120.0f, 120.0f});
    ring.ringThickness = 14.0f;
    ring.fill = ui::QuadFill::Radial;
    ring.fillAmount = 0.62f;
    ring.fillStart = 1.2f;
    list.push_back({"rev_arc", ring});
    ui::UiQuad bar = quad(ui::QuadShape::Rectangle, {170.0f, 80.0f}, {180.0f, 30.0f});
    bar.rotation = 0.35f;
    bar.fill = ui::QuadFill::Horizontal;
    bar.fillAmount = 0.4f;
    list.push_back({"rotated_slider_fill", bar});
    list.push_back({"ellipse", quad(ui::QuadShape::Ellipse, {140.0f, 100.0f}, {150.0f, 70.0f})});
    // A swatch half scrolled out of a list's mask, the mask's edge off the pixel grid.
    ui::UiQuad masked = quad(ui::QuadShape::RoundedRectangle, {150.0f, 90.0f}, {120.0f, 80.0f});
    masked.cornerRadius = 10.0f;
    masked.clipped = true;
    masked.clipRect = {{40.5f, 70.0f}, {130.25f, 90.0f}};
    list.push_back({"clipped_by_a_mask", masked});
    return list;
}

class InterfacePassTest : public ::testing::TestWithParam<QuadCase> {
protected:
    // A skip in SetUp keeps GoogleTest from running the test body, which dereferences the window.
    void SetUp() override { REQUIRE_GL_CONTEXT(); }
};

TEST_P(InterfacePassTest, Quads_MatchTheShapeReferenceEveryPixel) {
    platform::Window& window = *test::OffscreenGl::get().window();
    const glm::ivec2 size = window.pixelSize();
    Renderer renderer;
    ui::UiDrawList list;
    // The list's screen size equals the frame's, so one quad unit is one pixel and the sampler can
    // be asked at pixel centres.
    list.screenSize = Vec2(size);
    list.quads.push_back(GetParam().quad);
    Camera camera;
    camera.background = CameraBackground::SolidColour;
    camera.backgroundColour = glm::vec3(0.0f);
    renderer.render(RenderScene{}, camera, size, &list);
    const Image frame = renderer.captureFrame();

    double totalError = 0.0;
    float worst = 0.0f;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Draw-list pixels have their origin at the bottom left.
            const ui::ShapeSample sample =
                ui::sampleShape(GetParam().quad, {static_cast<float>(x) + 0.5f, static_cast<float>(frame.height - 1 - y) + 0.5f});
            const glm::vec4 pixel = glm::vec4(frame.at(x, y)) / 255.0f;
            const float expectedRed = sample.coverage;
            // White fill and red edge both leave red at the coverage, and only the fill adds
            // green. With coverage 0.8 and edge 0.25, red should be 0.8 and green 0.6.
            const float expectedGreen = sample.coverage * (1.0f - sample.edge);
            const float error = std::max(std::abs(pixel.r - expectedRed), std::abs(pixel.g - expectedGreen));
            totalError += error;
            worst = std::max(worst, error);
        }
    }
    // The mean catches a shape that is slightly off everywhere, while the worst pixel may differ
    // more, as edge smoothing need not agree exactly: 0.2 is 51 of 255 levels.
    EXPECT_LT(totalError / (frame.width * frame.height), 0.004);
    EXPECT_LT(worst, 0.2f);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Shapes, InterfacePassTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<QuadCase>& info) { return info.param.name; });

TEST(InterfaceTextTest, Glyphs_TakeTheirCoverageFromTheAtlas) {
    REQUIRE_GL_CONTEXT();
    platform::Window& window = *test::OffscreenGl::get().window();
    const glm::ivec2 size = window.pixelSize();
    ui::GlyphAtlas atlas(64, 64);
    const std::vector<std::uint8_t> half(16 * 16, 128);
    const auto at = atlas.insert(16, 16, half.data());
    ASSERT_TRUE(at.has_value());
    ui::UiQuad glyph = quad(ui::QuadShape::Rectangle, {100.0f, 100.0f}, {40.0f, 40.0f});
    glyph.texture = ui::QuadTexture::GlyphAtlas;
    // Sampling texels 2 to 14 of the 16 keeps clear of the block's border, where filtering could
    // mix in neighbouring texels.
    glyph.uvTopLeft = *at + Vec2(2.0f);
    glyph.uvBottomRight = *at + Vec2(14.0f);
    ui::UiDrawList list;
    list.screenSize = Vec2(size);
    list.addGlyph(glyph, atlas);
    list.finish();

    Renderer renderer;
    Camera camera;
    camera.background = CameraBackground::SolidColour;
    camera.backgroundColour = glm::vec3(0.0f);
    renderer.render(RenderScene{}, camera, size, &list);
    const Image frame = renderer.captureFrame();
    // The quad covers 80 to 120 on both axes, counted from the bottom left. Image rows count from
    // the top, so rows 95 to 105 from below become size.y - 105 to size.y - 95.
    const glm::vec4 middle = frame.meanColour(95, size.y - 105, 105, size.y - 95);
    EXPECT_NEAR(middle.r, 128.0f / 255.0f, 0.02f);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 2);  // the post pass and one interface draw
}

}  // namespace
}  // namespace engine::render
