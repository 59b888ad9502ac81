#pragma once
// Small generated textures for roads, buildings, kerbs and liveries. All are
// deterministic for a seed, and those meant to repeat tile seamlessly.
// Colours are sRGB.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/image.hpp"

namespace engine::render {

struct AsphaltSpec {
    int size = 256;                           ///< pixels per side (tiles seamlessly)
    glm::vec3 baseColour{0.30f, 0.30f, 0.31f};
    float variation = 0.05f;  ///< ± brightness of the large, soft blotches
    float grain = 0.06f;      ///< ± brightness of the fine speckle
    std::uint32_t seed = 1;
};
Image asphaltTexture(const AsphaltSpec& recipe);

struct WindowGridSpec {
    int width = 256;   ///< pixels
    int height = 256;  ///< pixels
    int columns = 8;   ///< windows across
    int rows = 8;      ///< floors
    glm::vec3 wallColour{0.62f, 0.60f, 0.56f};
    glm::vec3 glassColour{0.16f, 0.20f, 0.26f};
    glm::vec3 litColour{1.0f, 0.82f, 0.52f};
    float litFraction = 0.25f;  ///< share of windows lit, 0..1
    float frame = 0.2f;         ///< share of each cell, 0..0.9, that is wall around the window
    std::uint32_t seed = 1;
};

struct WindowGridTextures {
    Image albedo;    ///< wall, glass and lit panes
    Image emission;  ///< black except the lit panes: multiply by the material's emission colour
};
/// A facade that tiles across and up; one cell per window.
WindowGridTextures windowGridTexture(const WindowGridSpec& recipe);

struct StripeSpec {
    int width = 256;
    int height = 256;
    std::vector<glm::vec3> colours{{0.85f, 0.1f, 0.1f}, {0.95f, 0.95f, 0.95f}};  ///< repeated in order
    float stripeWidth = 32.0f;  ///< pixels, measured across the stripes
    float angle = 0.0f;         ///< degrees; 0 makes vertical stripes, 90 horizontal
    float softness = 1.0f;      ///< pixels of blend between stripes (keeps edges clean when filtered)
};
/// Stripes; they tile when width is a whole number of stripe periods (angle 0).
Image stripesTexture(const StripeSpec& recipe);

/// Tileable value noise (fractal, 4 octaves) in 0..1 at pixel (x, y) of a
/// size × size tile with `cells` lattice cells across at the coarsest octave.
float tileableNoise(int x, int y, int size, int cells, std::uint32_t seed);

}  // namespace engine::render
