/*
 * Checks generated textures and the loading and saving of images without needing a graphics
 * context. The texture tests rely on the generators being repeatable and probe pixels at positions
 * worked out from the recipe. The image tests write to the temporary folder and remove their files
 * at the end.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/image.hpp"
#include "engine/render/procedural_texture.hpp"
#include "engine/render/render_error.hpp"

namespace engine::render {
namespace {

TEST(ProceduralTextureTest, Noise_TilesSeamlessly) {
    for (int y = 0; y < 64; y += 7) {
        for (int x = 0; x < 64; x += 5) {
            // Moves by one full period of 64 in both directions, to the right in x and back in y,
            // so negative coordinates are covered too.
            EXPECT_FLOAT_EQ(tileableNoise(x, y, 64, 4, 9), tileableNoise(x + 64, y - 64, 64, 4, 9));
        }
    }
}

TEST(ProceduralTextureTest, Asphalt_IsTheSameForASeedAndDiffersAcrossSeeds) {
    AsphaltSpec recipe;
    recipe.size = 64;
    const Image a = asphaltTexture(recipe);
    EXPECT_EQ(asphaltTexture(recipe).pixels, a.pixels);
    recipe.seed = 2;
    EXPECT_NE(asphaltTexture(recipe).pixels, a.pixels);
    const glm::vec4 mean = a.meanColour(0, 0, 64, 64);
    // Whatever grain the texture has must leave its average near the colour asked for.
    EXPECT_NEAR(mean.r, recipe.baseColour.r, 0.04f);
}

TEST(ProceduralTextureTest, WindowGrid_LightsTheAskedShareOfWindows) {
    WindowGridSpec recipe;
    recipe.width = 400;
    recipe.height = 400;
    recipe.columns = 20;
    recipe.rows = 20;
    recipe.litFraction = 0.3f;
    const WindowGridTextures facade = windowGridTexture(recipe);
    int lit = 0;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) {
            // The middle of each window pane.
            if (facade.emission.at(column * 20 + 10, row * 20 + 9).r > 0) ++lit;
        }
    }
    // Of 400 windows 120 should be lit; the tolerance accepts 96 to 144, since the share need not
    // be met exactly.
    EXPECT_NEAR(lit / 400.0f, 0.3f, 0.06f);
    recipe.litFraction = 0.0f;
    const WindowGridTextures dark = windowGridTexture(recipe);
    EXPECT_EQ(dark.emission.meanColour(0, 0, 400, 400).r, 0.0f);
}

TEST(ProceduralTextureTest, Stripes_RepeatTheirColoursInOrder) {
    StripeSpec recipe;
    recipe.width = 128;
    recipe.height = 8;
    recipe.stripeWidth = 16.0f;
    recipe.colours = {{1, 0, 0}, {1, 1, 1}, {0, 0, 1}};
    const Image stripes = stripesTexture(recipe);
    // Stripes are 16 pixels wide, so x = 8, 24, 40 and 56 are the middles of the first four. The
    // fourth starts again with the first colour.
    EXPECT_EQ(stripes.at(8, 4), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(stripes.at(24, 4), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(stripes.at(40, 4), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(stripes.at(56, 4), glm::u8vec4(255, 0, 0, 255));
}

TEST(ImageTest, Png_RoundTripsPixels) {
    Image image = Image::filled(5, 3, {10, 20, 30, 255});
    // The last pixel of the image gets a different colour and a partial alpha, so swapped rows,
    // swapped columns or a lost alpha channel would show.
    image.set(4, 2, {200, 100, 50, 128});
    const auto path = std::filesystem::path(::testing::TempDir()) / "image_roundtrip.png";
    savePng(image, path);
    const Image loaded = loadImage(path);
    EXPECT_EQ(loaded.width, 5);
    EXPECT_EQ(loaded.height, 3);
    EXPECT_EQ(loaded.pixels, image.pixels);
    std::filesystem::remove(path);
}

TEST(ImageTest, Load_BrokenOrMissingFilesNameTheFile) {
    const auto broken = std::filesystem::path(::testing::TempDir()) / "broken_image.png";
    // Begins like a PNG but holds no valid data. The temporary stream closes at the end of this
    // statement, so the file is complete before it is loaded.
    std::ofstream(broken) << "\x89PNG not really";
    for (const auto& path : {broken, std::filesystem::path("/nonexistent/folder/none.png")}) {
        try {
            loadImage(path);
            // Without this line, a load that wrongly succeeds would go unnoticed.
            FAIL() << "loaded " << path;
        } catch (const RenderError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove(broken);
    EXPECT_THROW(savePng(Image::filled(2, 2, {}), "/nonexistent/folder/out.png"), RenderError);
}

}  // namespace
}  // namespace engine::render
