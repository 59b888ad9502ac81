#pragma once
// Colour-space helpers. Authored colours are sRGB; lighting runs in linear
// light.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

/// Exact sRGB decoding per channel; values above 1 (HDR emission) scale on
/// the linear segment's continuation so that brightness keeps growing.
glm::vec3 srgbToLinear(const glm::vec3& colour);
glm::vec4 srgbToLinear(const glm::vec4& colour);  ///< alpha untouched
glm::vec3 linearToSrgb(const glm::vec3& colour);

}  // namespace engine::render
