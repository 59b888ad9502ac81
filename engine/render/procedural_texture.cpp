/*
 * Computes asphalt, window and stripe images pixel by pixel from a recipe, first raising image
 * dimensions to at least 1. Asphalt combines smooth tiling noise, built by blending hashed lattice
 * values over four octaves, with random grain. Windows draw their random state per cell before any
 * pixel is written, while stripes use no randomness. Generators are seeded from the recipe and
 * consumed in a fixed order, so adding or moving a draw changes the resulting picture.
 */
#include "engine/render/procedural_texture.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace engine::render {
namespace {

// Unsigned arithmetic makes the overflow wrap in a defined way. The shifts fold high bits into the
// low ones, which lattice() and the stone test depend on.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Wrapping the coordinates makes the noise repeat, and adding period before the second modulo
// handles negatives: with period 4, both -1 and 3 map to 3, and 4 maps to 0. The period must be
// positive.
float lattice(int x, int y, int period, std::uint32_t seed) {
    const auto wrap = [period](int v) { return static_cast<std::uint32_t>(((v % period) + period) % period); };
    return static_cast<float>(hash(wrap(x), wrap(y), seed) & 0xffffu) / 65535.0f;
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without visible creases.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float valueNoise(float x, float y, int period, std::uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(ix));
    const float fy = smooth(y - static_cast<float>(iy));
    const float a = lattice(ix, iy, period, seed);
    const float b = lattice(ix + 1, iy, period, seed);
    const float c = lattice(ix, iy + 1, period, seed);
    const float d = lattice(ix + 1, iy + 1, period, seed);
    return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

// Clamping keeps the byte conversion in range, and adding 0.5 turns its truncation into rounding:
// 0.5 becomes 128.
glm::u8vec4 toPixel(const glm::vec3& colour) {
    return glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f, 255);
}

}  // namespace

// Every octave has a whole number of cells across size, so its pattern meets itself at the edges:
// 4 cells become 8, 16 and 32, and x equal to size lands on the period, which wraps to 0.
float tileableNoise(int x, int y, int size, int cells, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    int period = std::max(cells, 1);
    for (int octave = 0; octave < 4; ++octave) {
        const float scale = static_cast<float>(period) / static_cast<float>(std::max(size, 1));
        sum += weight * valueNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, period,
                                   seed + static_cast<std::uint32_t>(octave) * 7919u);
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    // The weights add up to 0.9375, so dividing by their sum restores the 0..1 range.
    return sum / total;
}

Image asphaltTexture(const AsphaltSpec& recipe) {
    const int size = std::max(recipe.size, 1);
    Image image = Image::filled(size, size, glm::u8vec4(0));
    std::mt19937 random(recipe.seed);
    std::uniform_real_distribution<float> speckle(-1.0f, 1.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float blotch = (tileableNoise(x, y, size, 4, recipe.seed) - 0.5f) * 2.0f * recipe.variation;
            // One draw per pixel in row order ties the grain to the image size. The stones below
            // hash the pixel position instead and consume no draws.
            const float grain = speckle(random) * recipe.grain;
            // A few light stones in the mix.
            const float stone = (hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), recipe.seed + 1) % 211u) == 0
                                    ? 0.06f
                                    : 0.0f;
            image.set(x, y, toPixel(recipe.baseColour * (1.0f + blotch + grain) + glm::vec3(stone)));
        }
    }
    return image;
}

WindowGridTextures windowGridTexture(const WindowGridSpec& recipe) {
    const int width = std::max(recipe.width, 1);
    const int height = std::max(recipe.height, 1);
    const int columns = std::max(recipe.columns, 1);
    const int rows = std::max(recipe.rows, 1);
    const float frame = std::clamp(recipe.frame, 0.0f, 0.9f);
    WindowGridTextures result{Image::filled(width, height, toPixel(recipe.wallColour)),
                              Image::filled(width, height, glm::u8vec4(0, 0, 0, 255))};
    std::mt19937 random(recipe.seed);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    std::vector<bool> lit(static_cast<std::size_t>(columns * rows));
    std::vector<float> warmth(lit.size());
    for (std::size_t i = 0; i < lit.size(); ++i) {
        // Both draws happen for every window, lit or not, so changing litFraction leaves each
        // window's warmth as it was.
        lit[i] = chance(random) < recipe.litFraction;
        warmth[i] = 0.75f + 0.25f * chance(random);
    }
    const float cellWidth = static_cast<float>(width) / static_cast<float>(columns);
    const float cellHeight = static_cast<float>(height) / static_cast<float>(rows);
    for (int y = 0; y < height; ++y) {
        // Cells may have fractional sizes, and the minimum keeps rounding at the far edge from
        // selecting a row past the last: height 100 with 3 rows puts y 99 at 2.97, row 2.
        const int row = std::min(static_cast<int>(static_cast<float>(y) / cellHeight), rows - 1);
        // The half pixel samples the pixel's centre. With frame 0.2, panes cover v from 0.14 to
        // 0.74 and u from 0.1 to 0.9; at frame 0.5 the two v limits meet and only wall remains.
        const float v = (static_cast<float>(y) + 0.5f) / cellHeight - static_cast<float>(row);
        // Windows sit a little above the middle of each floor (sill below).
        const bool paneRow = v > frame * 0.7f && v < 1.0f - frame * 1.3f;
        for (int x = 0; x < width; ++x) {
            const int column = std::min(static_cast<int>(static_cast<float>(x) / cellWidth), columns - 1);
            const float u = (static_cast<float>(x) + 0.5f) / cellWidth - static_cast<float>(column);
            // Skipped pixels keep the wall colour and black emission from the initial fill.
            if (!paneRow || u < frame * 0.5f || u > 1.0f - frame * 0.5f) continue;
            const std::size_t cell = static_cast<std::size_t>(row * columns + column);
            // Glass is a touch lighter at the top where it catches the sky.
            const glm::vec3 glass = recipe.glassColour * (0.85f + 0.3f * (1.0f - v));
            if (lit[cell]) {
                const glm::vec3 light = recipe.litColour * warmth[cell];
                result.albedo.set(x, y, toPixel(light));
                result.emission.set(x, y, toPixel(light));
            } else {
                result.albedo.set(x, y, toPixel(glass));
            }
        }
    }
    return result;
}

Image stripesTexture(const StripeSpec& recipe) {
    const int width = std::max(recipe.width, 1);
    const int height = std::max(recipe.height, 1);
    Image image = Image::filled(width, height, glm::u8vec4(255));
    // Leaving early also protects the modulo by count below from a zero divisor.
    if (recipe.colours.empty()) return image;
    const float stripe = std::max(recipe.stripeWidth, 1.0f);
    const float softness = std::max(recipe.softness, 1e-3f);
    // Unit vector across the stripes, so d is a distance in pixels: angle 0 changes colour along
    // x, 90 along y.
    const glm::vec2 across(std::cos(glm::radians(recipe.angle)), std::sin(glm::radians(recipe.angle)));
    const auto count = static_cast<int>(recipe.colours.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = (static_cast<float>(x) + 0.5f) * across.x + (static_cast<float>(y) + 0.5f) * across.y;
            const float position = d / stripe;
            const int index = static_cast<int>(std::floor(position));
            const float within = (position - static_cast<float>(index)) * stripe;  // pixels into this stripe
            // d can be negative at some angles, so the index is wrapped twice: with 3 colours, -1
            // picks colour 2. The same wrap makes the last colour precede the first.
            const glm::vec3& here = recipe.colours[static_cast<std::size_t>(((index % count) + count) % count)];
            const glm::vec3& before = recipe.colours[static_cast<std::size_t>((((index - 1) % count) + count) % count)];
            // The weight of the current colour is 0.5 at the stripe's start and reaches 1 after
            // half the softness: with softness 4, one pixel in gives 0.75 and two give 1.
            const float blend = std::clamp(within / softness + 0.5f, 0.0f, 1.0f);
            image.set(x, y, toPixel(glm::mix(before, here, within < softness ? blend : 1.0f)));
        }
    }
    return image;
}

}  // namespace engine::render
