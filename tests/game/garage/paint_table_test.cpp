/*
 * Checks the 202 paint swatches, where a colour and its gloss share an index, and the HSV
 * conversion that the expected values lean on. Swatches 0 and 1 are black and white; from index 2
 * on the column is k = (index - 2) % 10, and in the swatches sampled the hue is k / 10 and a
 * metallic gloss has hue 0.4 + k / 10. A few swatches are compared in full, then a sweep over the
 * other 200 checks just which ones have a gloss, black meaning a plain finish.
 */
#include <gtest/gtest.h>

#include "game/garage/paint_table.hpp"

namespace game {
namespace {

constexpr engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Alpha is held to 1 whatever expected carries; the tolerance on the other channels absorbs float
// rounding.
void expectColour(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_FLOAT_EQ(actual.a, 1.0f);
}

struct SwatchCase {
    int index;
    engine::Color colour;
    engine::Color gloss;
};

class Swatch : public ::testing::TestWithParam<SwatchCase> {};

TEST_P(Swatch, HasItsColourAndGloss) {
    const PaintTable table = generatePaintTable();
    // Stops on a wrong size, because the indexing below would run past the end.
    ASSERT_EQ(table.colors.size(), 202u);
    ASSERT_EQ(table.gloss.size(), 202u);
    const SwatchCase& c = GetParam();
    expectColour(table.colors[static_cast<std::size_t>(c.index)], c.colour);
    expectColour(table.gloss[static_cast<std::size_t>(c.index)], c.gloss);
}

INSTANTIATE_TEST_SUITE_P(
    PaintTable, Swatch,
    ::testing::Values(SwatchCase{0, kBlack, kBlack},                   // black, plain
                      SwatchCase{1, {1.0f, 1.0f, 1.0f, 1.0f}, kBlack}, // white, plain
                      // hue 0, saturation 5/6, value 0.8; gloss hue 0.4 at full saturation, value 14/15
                      SwatchCase{2, hsvToRgb(0.0f, 1.0f - 1.0f / 6.0f, 0.8f), hsvToRgb(0.4f, 1.0f, 1.0f - 1.0f / 15.0f)},
                      // k = 8: the gloss hue 1.2 lies outside the sectors, so the finish is plain
                      SwatchCase{10, hsvToRgb(0.8f, 1.0f - 1.0f / 6.0f, 0.8f), kBlack},
                      // k = 6: the gloss hue 1.0 reads as red
                      SwatchCase{8, hsvToRgb(0.6f, 1.0f - 1.0f / 6.0f, 0.8f), {1.0f - 1.0f / 15.0f, 0.0f, 0.0f, 1.0f}},
                      SwatchCase{3, hsvToRgb(0.1f, 1.0f - 1.0f / 6.0f, 0.8f), kBlack}),  // odd k: plain
    [](const auto& info) { return "Swatch" + std::to_string(info.param.index); });

TEST(PaintTable, HsvToRgb_FollowsTheHexcone) {
    expectColour(hsvToRgb(0.0f, 1.0f, 1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    expectColour(hsvToRgb(1.0f / 3.0f, 1.0f, 1.0f), {0.0f, 1.0f, 0.0f, 1.0f});
    expectColour(hsvToRgb(0.5f, 0.0f, 0.4f), {0.4f, 0.4f, 0.4f, 1.0f});  // no saturation: grey
    // The sector is the hue times six, rounded down: -0.1 gives -0.6 and so sector -1, while 1.2
    // gives 7.2 and so sector 7.
    expectColour(hsvToRgb(-0.1f, 1.0f, 1.0f), hsvToRgb(0.9f, 1.0f, 1.0f)); // sector -1 reads as 5
    expectColour(hsvToRgb(1.2f, 1.0f, 1.0f), kBlack);                      // sector 7: black
}

TEST(PaintTable, MetallicColumns_AreTheEvenHuesBelowEight) {
    const PaintTable table = generatePaintTable();
    for (int n = 2; n < 202; ++n) {
        const int k = (n - 2) % 10;
        const bool metallic = !(table.gloss[static_cast<std::size_t>(n)] == kBlack);
        EXPECT_EQ(metallic, k == 0 || k == 2 || k == 4 || k == 6) << "swatch " << n;
    }
}

}  // namespace
}  // namespace game
