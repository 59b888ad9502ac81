/*
 * Checks text layout, font loading and the glyph atlas without an engine or a canvas. The layout
 * tests call layoutText or layoutTextBestFit on a shared font library and compare lines, caret and
 * glyph counts. Expected widths are measured with the same library rather than written as numbers,
 * so they hold for whatever font is loaded. The last two tests build their own FontLibrary and
 * GlyphAtlas, to see how failures are reported and how growth treats stored pixels.
 */
#include <gtest/gtest.h>

#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine::ui {
namespace {

class TextLayouts : public ::testing::Test {
protected:
    // Built on first use and then shared by the tests of this fixture, so the fonts are loaded
    // once.
    static FontLibrary& fonts() {
        static FontLibrary library;
        return library;
    }
    /// Width of `text` on one line, units.
    static float width(const std::string& text, TextStyle style = {}) {
        // The style is a copy, so this does not reach the caller. With wrapping off, the empty box
        // below cannot break the text.
        style.wrap = false;
        return layoutText(fonts(), text, style, {{0, 0}, {0, 0}}, 1.0f).width;
    }
    // The box starts at 0, 0, so line starts and caret positions can be read as distances from its
    // bottom-left corner.
    static TextLayout lay(const std::string& text, Vec2 box, TextStyle style = {}) {
        return layoutText(fonts(), text, style, {{0, 0}, box}, 1.0f);
    }
};

TEST_F(TextLayouts, Wrap_BreaksAtSpacesWhereTheNextWordWouldNotFit) {
    const float word = width("wave");
    const TextLayout t = lay("wave wave wave", {word * 1.5f, 500});
    ASSERT_EQ(t.lines.size(), 3u);
    // A line is exactly one word wide, so the space at which it broke is not counted in its width.
    for (const TextLine& line : t.lines) EXPECT_NEAR(line.width, word, 1e-3f);
    EXPECT_GT(width("wave wave"), word * 1.5f) << "the case needs two words to overflow";
}

TEST_F(TextLayouts, Wrap_BreaksAWordLongerThanTheLine) {
    const TextLayout t = lay("WWWWWWWWWW", {width("W") * 2.5f, 500});
    // Two letters fit in a width of two and a half, so ten letters make five lines.
    ASSERT_EQ(t.lines.size(), 5u);
    for (const TextLine& line : t.lines) EXPECT_NEAR(line.width, width("WW"), 1e-3f);
}

TEST_F(TextLayouts, LineBreaks_StartNewLinesOneLineHeightApart) {
    TextStyle style;
    style.wrap = false;
    style.lineSpacing = 1.5f;
    const TextLayout t = lay("Gear\nSpeed", {10, 500}, style);
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_NEAR(t.lines[1].width, width("Speed"), 1e-3f);
    // Baselines are measured upwards, so the first line has the larger value.
    EXPECT_NEAR(t.lines[0].baseline - t.lines[1].baseline, t.font->metrics().lineHeight * 1.5f, 1e-3f);
    EXPECT_FALSE(t.fits) << "wider than a 10-unit box without wrapping";
}

struct AlignCase {
    TextAnchor anchor;
    float left;          // expected line start, as a fraction of the free width
    float caretBottom;   // expected caret bottom, as a fraction of the free height
};

class TextAlignment : public TextLayouts, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheLineInTheBox) {
    TextStyle style;
    style.alignment = GetParam().anchor;
    const Vec2 box{300, 100};
    const TextLayout t = lay("Speed", box, style);
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_NEAR(t.lines[0].left, (box.x - t.lines[0].width) * GetParam().left, 1e-3f);
    // The height is measured from the bottom: 1 puts the caret against the top of the box and 0 on
    // its floor. LowerRight therefore expects a left of 1 and a caret bottom of 0.
    EXPECT_NEAR(t.caret.y, (box.y - t.caretHeight) * GetParam().caretBottom, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0.0f, 1.0f},
                                           AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAnchor::LowerRight, 1.0f, 0.0f},
                                           AlignCase{TextAnchor::UpperRight, 1.0f, 1.0f},
                                           AlignCase{TextAnchor::MiddleLeft, 0.0f, 0.5f}));

TEST_F(TextLayouts, BestFit_PicksTheLargestSizeThatFits) {
    const std::string line = "DRIFT COMBO x12";
    const Rect box{{0, 0}, {200, 60}};
    const TextLayout shrunk = layoutTextBestFit(fonts(), line + " " + line, {}, box, 1.0f, 10, 40);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_LT(shrunk.fontSize, 40.0f);
    TextStyle oneLarger;
    oneLarger.size = shrunk.fontSize + 1;
    // One size larger must overflow, which shows that the search did not stop early. Only the size
    // differs from the default style used above.
    EXPECT_FALSE(layoutText(fonts(), line + " " + line, oneLarger, box, 1.0f).fits);
    EXPECT_FLOAT_EQ(layoutTextBestFit(fonts(), "GO", {}, box, 1.0f, 10, 40).fontSize, 40.0f);
}

TEST_F(TextLayouts, BrokenUtf8_DrawsReplacementsAndNeverFails) {
    // 0xff can start no character, 0xc3 wants a second byte but meets a bracket, and 0xe2 0x82
    // stops one byte short of three.
    const TextLayout t = lay(std::string("ok\xff\xc3(\xe2\x82", 8), {500, 100});
    EXPECT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.glyphs.size(), 7u) << "o, k, (, and a replacement for each of the four broken bytes";
}

TEST(FontLibrary, MissingOrBrokenFontFile_IsNamedInTheError) {
    const std::string notAFont = std::string(COUNTERSTEER_TEST_DATA_DIR) + "/scenes/build.json";
    struct Case {
        FontFiles files;
        std::string expected;
    };
    // Each case pairs one bad file with one good system font, first in the regular slot and then
    // in the bold one, so the message has to name the right file.
    for (const Case& c : {Case{{"/no/such/Sans.ttf", FontFiles::system().sansBold}, "/no/such/Sans.ttf: cannot open"},
                          Case{{FontFiles::system().sans, notAFont}, notAFont + ": not a font FreeType can read"}}) {
        try {
            FontLibrary library(c.files);
            ADD_FAILURE() << "expected an error for " << c.expected;
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(GlyphAtlas, Growing_KeepsEveryGlyphWhereItWas) {
    GlyphAtlas atlas(64, 16);
    const std::vector<std::uint8_t> first(10 * 10, 200);
    const auto at = atlas.insert(10, 10, first.data());
    ASSERT_TRUE(at);
    const std::vector<std::uint8_t> other(30 * 30, 7);
    // At most two of these fit side by side in a width of 64, so six need at least 90 rows and
    // force the atlas to grow past 16.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(atlas.insert(30, 30, other.data()));
    EXPECT_GT(atlas.height(), 16);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            // Pixels are stored row by row, one byte each. The value 200 differs from the 7 of the
            // later glyphs, so an overwrite or a shifted row would show.
            const std::size_t i = static_cast<std::size_t>((static_cast<int>(at->y) + row) * atlas.width() +
                                                           static_cast<int>(at->x) + col);
            ASSERT_EQ(atlas.pixels()[i], 200) << row << "," << col;
        }
    }
    const std::vector<std::uint8_t> huge(64 * 64, 1);
    // The cap of 200 ends the loop even if the atlas never refuses, so the test fails instead of
    // running on.
    int accepted = 0;
    while (atlas.insert(63, 63, huge.data()) && accepted < 200) ++accepted;
    EXPECT_LT(accepted, 200) << "a full atlas refuses instead of growing without bound";
}

}  // namespace
}  // namespace engine::ui
