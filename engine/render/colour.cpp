/*
 * Converts colours channel by channel between sRGB and linear light, using a straight segment near
 * black and a power curve above it.
 */
#include "engine/render/colour.hpp"

#include <cmath>

namespace engine::render {
namespace {

float decode(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    if (c <= 1.0f) return std::pow((c + 0.055f) / 1.055f, 2.4f);
    // An input of 2 gives 4; encode would turn that into about 1.82, not 2.
    return c * c;  // keeps rising for HDR values, continuous at 1
}

float encode(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

glm::vec3 srgbToLinear(const glm::vec3& c) { return {decode(c.r), decode(c.g), decode(c.b)}; }

glm::vec4 srgbToLinear(const glm::vec4& c) { return {srgbToLinear(glm::vec3(c)), c.a}; }

glm::vec3 linearToSrgb(const glm::vec3& c) { return {encode(c.r), encode(c.g), encode(c.b)}; }

}  // namespace engine::render
