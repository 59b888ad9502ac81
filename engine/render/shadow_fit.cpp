#include "engine/render/shadow_fit.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

ShadowFit fitShadow(const Camera& camera, float frameAspect, const glm::vec3& lightDirection, float shadowDistance,
                    int mapSize, float casterReach) {
    // Sphere around the slice of the view from the near plane to the shadow
    // distance: its centre sits on the view axis where it is equally far from
    // the near and far corners.
    const float nearZ = camera.nearClip;
    const float farZ = std::max(std::min(shadowDistance, camera.farClip), nearZ + 0.01f);
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float tanX = tanY * camera.effectiveAspect(frameAspect);
    const float cornerSlope2 = tanX * tanX + tanY * tanY;
    const float centreZ = std::min(farZ, 0.5f * (nearZ + farZ) * (1.0f + cornerSlope2));
    const float radius = std::sqrt((farZ - centreZ) * (farZ - centreZ) + farZ * farZ * cornerSlope2);
    const glm::vec3 centre = camera.position + camera.forward() * centreZ;

    const glm::vec3 forward = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), forward, up);

    // Snap the centre, seen from the light, to whole texels.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 lightCentre = glm::vec3(view * glm::vec4(centre, 1.0f));
    lightCentre.x = std::floor(lightCentre.x / texel) * texel;
    lightCentre.y = std::floor(lightCentre.y / texel) * texel;

    const glm::mat4 projection =
        glm::orthoLH_NO(lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius,
                        lightCentre.y + radius, lightCentre.z - radius - casterReach, lightCentre.z + radius);
    return {projection * view, texel};
}

}  // namespace engine::render
