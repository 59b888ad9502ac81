#pragma once
// Where the sun's shadow map lies: an orthographic box along the light that
// covers the camera's view out to the shadow distance. The box is sized by a
// bounding sphere and moved in whole texels, so shadow edges do not crawl as
// the camera turns and moves.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera.hpp"

namespace engine::render {

struct ShadowFit {
    glm::mat4 viewProjection{1.0f};  ///< world to light clip space (depth -1..1)
    float texelSize = 0.0f;          ///< metres per shadow-map texel
};

/// `lightDirection` is the way the light travels; `casterReach` (metres) is
/// how far behind the covered sphere, towards the sun, casters are kept.
ShadowFit fitShadow(const Camera& camera, float frameAspect, const glm::vec3& lightDirection, float shadowDistance,
                    int mapSize, float casterReach = 150.0f);

}  // namespace engine::render
