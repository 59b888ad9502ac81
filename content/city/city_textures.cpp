/*
 * Paints the colour and lit-window images of the city's materials. Every call builds its image
 * afresh from constants and fixed seeds, and no state is kept between calls. Plain surfaces start
 * from mottled, which slabs darkens into joints and provingPad then paints lines over, while
 * asphalt and window grids come from the engine's generators. cityTexture and cityEmissionTexture
 * each run windows and keep one half of its result, so the lit panes of the two maps line up only
 * because both runs use the same recipe and seed.
 */
#include "content/city/city_textures.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>

#include "engine/render/procedural_texture.hpp"

namespace content::city {
namespace {

using engine::render::Image;
using engine::render::tileableNoise;

glm::u8vec4 toPixel(const glm::vec3& colour) {
    return glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f, 255);
}

/// Per-cell brightness in -1..1, the same for every pixel of a cell.
float cellShade(int cx, int cy, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(cx) * 0x9e3779b1u ^ static_cast<std::uint32_t>(cy) * 0x85ebca6bu ^ seed;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    // The low 16 bits run from 0 to 65535, so 0 maps to -1 and 65535 to exactly 1.
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

/// Noise-mottled colour: soft blotches plus fine grain.
Image mottled(int size, glm::vec3 colour, float blotch, float grain, int cells, std::uint32_t seed) {
    Image image = Image::filled(size, size, glm::u8vec4(0));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Centred on zero so that the noise both lightens and darkens: a noise value of 0.75
            // with blotch 0.18 adds 0.09.
            const float soft = (tileableNoise(x, y, size, cells, seed) - 0.5f) * 2.0f * blotch;
            // The grain uses a much finer lattice than the blotches, and a shifted seed so that
            // the two patterns do not follow each other.
            const float fine = (tileableNoise(x, y, size, size / 2, seed + 11) - 0.5f) * 2.0f * grain;
            image.set(x, y, toPixel(colour * (1.0f + soft + fine)));
        }
    }
    return image;
}

/// Square slabs `slab` pixels across with dark joints, each slab a little
/// lighter or darker than the next.
Image slabs(int size, int slab, glm::vec3 colour, float joint, std::uint32_t seed) {
    Image image = mottled(size, colour, 0.05f, 0.05f, 4, seed);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x / slab, sy = y / slab;
            // A joint takes the first two pixels of a slab in x and in y. `slab` has to divide
            // `size`, as 64 does 256, or the last slab is cut short where the texture repeats.
            const bool inJoint = x % slab < 2 || y % slab < 2;
            const glm::u8vec4 at = image.at(x, y);
            const float shade = inJoint ? joint : 1.0f + 0.05f * cellShade(sx, sy, seed);
            image.set(x, y, toPixel(glm::vec3(at.r, at.g, at.b) / 255.0f * shade));
        }
    }
    return image;
}

struct FacadeLook {
    glm::vec3 wall;
    glm::vec3 glass;
    float frame;  ///< wall share of a window cell; a pane is (1 - 2 frame) of a floor tall, so keep it under 0.35
    float lit;    ///< share of windows lit
};

FacadeLook facadeLook(CityMaterial material) {
    switch (material) {
        case CityMaterial::FacadeConcrete: return {{0.66f, 0.64f, 0.60f}, {0.17f, 0.21f, 0.27f}, 0.28f, 0.08f};
        case CityMaterial::FacadeBrick: return {{0.55f, 0.31f, 0.23f}, {0.14f, 0.16f, 0.19f}, 0.32f, 0.10f};
        case CityMaterial::FacadeGlass: return {{0.32f, 0.37f, 0.42f}, {0.30f, 0.40f, 0.50f}, 0.08f, 0.06f};
        case CityMaterial::FacadeStucco: return {{0.80f, 0.72f, 0.58f}, {0.18f, 0.20f, 0.22f}, 0.30f, 0.10f};
        case CityMaterial::FacadeSlate: return {{0.25f, 0.26f, 0.29f}, {0.22f, 0.28f, 0.35f}, 0.18f, 0.08f};
        default: throw std::invalid_argument("not a facade: " + std::string(materialName(material)));
    }
}

engine::render::WindowGridTextures windows(CityMaterial material) {
    engine::render::WindowGridSpec recipe;
    // Offset by the material's value, so each facade gets its own pattern of lit windows and gets
    // the same one on each call.
    recipe.seed = 100u + static_cast<std::uint32_t>(material);
    if (material == CityMaterial::ShopFront) {
        recipe.width = 512;
        recipe.height = 128;
        recipe.columns = kShopsPerTile;
        recipe.rows = 1;
        recipe.wallColour = {0.22f, 0.22f, 0.24f};
        recipe.glassColour = {0.20f, 0.24f, 0.29f};
        // By day a shop's lit interior reads through the glass, not as a lamp.
        recipe.litColour = {0.62f, 0.56f, 0.46f};
        recipe.litFraction = 0.4f;
        recipe.frame = 0.14f;
        // Shop fronts return here and so get no weathering.
        return engine::render::windowGridTexture(recipe);
    }
    const FacadeLook look = facadeLook(material);
    recipe.width = recipe.height = 512;
    recipe.columns = recipe.rows = kFacadeCells;
    recipe.wallColour = look.wall;
    recipe.glassColour = look.glass;
    recipe.frame = look.frame;
    recipe.litFraction = look.lit;
    engine::render::WindowGridTextures textures = engine::render::windowGridTexture(recipe);
    // Weathering on the wall so that big facades do not look printed.
    for (int y = 0; y < recipe.height; ++y) {
        for (int x = 0; x < recipe.width; ++x) {
            // Noise of 0..1 gives a factor of 0.94 to 1.06, applied to panes as well as wall. One
            // size serves both x and y here, so the grime tiles only while the image stays square.
            // The emission map is left as generated.
            const float grime = 1.0f + (tileableNoise(x, y, recipe.width, 6, recipe.seed) - 0.5f) * 0.12f;
            const glm::u8vec4 at = textures.albedo.at(x, y);
            textures.albedo.set(x, y, toPixel(glm::vec3(at.r, at.g, at.b) / 255.0f * grime));
        }
    }
    return textures;
}

/// Light concrete in 5 m slabs, with a painted white line every 10 m so
/// that speed and sliding read at a glance.
Image provingPad() {
    constexpr int kSize = 512;  // one 10 m repeat
    Image image = slabs(kSize, kSize / 2, {0.58f, 0.57f, 0.55f}, 0.62f, 77);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Shifting by 6 centres the 12 pixel line on the tile's edge: pixels 506 to 511 and 0
            // to 5 are painted, and neighbouring repeats join the halves. It covers the slab joint
            // at 0, while the one at 256 stays visible as the 5 m mark.
            const bool line = (x + 6) % kSize < 12 || (y + 6) % kSize < 12;  // 23 cm wide
            if (line) image.set(x, y, toPixel(glm::vec3(0.86f, 0.86f, 0.83f)));
        }
    }
    return image;
}

}  // namespace

Image cityTexture(CityMaterial material) {
    switch (material) {
        case CityMaterial::Asphalt: {
            engine::render::AsphaltSpec recipe;
            recipe.size = 512;
            recipe.baseColour = {0.27f, 0.27f, 0.28f};
            recipe.variation = 0.07f;
            recipe.grain = 0.07f;
            recipe.seed = 3;
            return engine::render::asphaltTexture(recipe);
        }
        case CityMaterial::Pavement: return slabs(256, 64, {0.64f, 0.62f, 0.58f}, 0.72f, 5);
        case CityMaterial::Kerb: return mottled(128, {0.72f, 0.71f, 0.68f}, 0.05f, 0.06f, 4, 7);
        case CityMaterial::Grass: return mottled(256, {0.30f, 0.42f, 0.20f}, 0.18f, 0.16f, 5, 9);
        case CityMaterial::Roof: return mottled(256, {0.42f, 0.41f, 0.40f}, 0.10f, 0.12f, 4, 13);
        // Nearly white, because the tree models tint their leaves through vertex colours that
        // multiply this texture.
        case CityMaterial::Leaves: return mottled(128, {0.95f, 1.0f, 0.95f}, 0.15f, 0.2f, 4, 17);
        case CityMaterial::ProvingGround: return provingPad();
        case CityMaterial::ShopFront:
        case CityMaterial::FacadeConcrete:
        case CityMaterial::FacadeBrick:
        case CityMaterial::FacadeGlass:
        case CityMaterial::FacadeStucco:
        case CityMaterial::FacadeSlate: return windows(material).albedo;
        default: throw std::invalid_argument("material " + std::string(materialName(material)) + " has no texture");
    }
}

Image cityEmissionTexture(CityMaterial material) {
    if (!hasEmissionMap(material)) {
        throw std::invalid_argument("material " + std::string(materialName(material)) + " has no lit windows");
    }
    return windows(material).emission;
}

}  // namespace content::city
