/*
 * Supplies ready-made day and night lighting values and picks the few point lights a frame draws.
 * The day presets are the defaults written in the structs, so changing a default there changes the
 * day; the night ones start from the same defaults and override some of the fields. The choice of
 * lights is independent of the presets and keeps no state between calls.
 */
#include "engine/render/lighting.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine::render {

Environment dayEnvironment() { return Environment{}; }

Environment nightEnvironment() {
    Environment night;
    night.sky.zenithColour = {0.01f, 0.02f, 0.06f};
    night.sky.horizonColour = {0.08f, 0.10f, 0.18f};
    night.sky.groundColour = {0.03f, 0.03f, 0.04f};
    night.sky.sunDiscSize = 0.6f;
    night.sky.sunGlow = 0.1f;
    night.ambient.skyColour = {0.10f, 0.13f, 0.24f};
    night.ambient.groundColour = {0.06f, 0.05f, 0.05f};
    night.ambient.intensity = 0.6f;
    night.fog.density = 0.004f;
    return night;
}

DirectionalLight daySun() { return DirectionalLight{}; }

DirectionalLight nightMoon() {
    DirectionalLight moon;
    moon.direction = glm::normalize(glm::vec3(-0.3f, -0.7f, 0.6f));
    moon.colour = {0.45f, 0.55f, 0.85f};
    moon.intensity = 0.35f;
    moon.shadowStrength = 0.6f;
    return moon;
}

int nearestPointLights(const std::vector<PointLight>& lights, const glm::vec3& camera,
                       std::array<const PointLight*, kMaxPointLights>& chosen) {
    std::array<float, kMaxPointLights> scores{};
    int count = 0;
    for (const PointLight& light : lights) {
        // Negative once the camera is inside the light's reach. A lamp 30 m away with range 25
        // scores 5 and beats one 12 m away with range 4, which scores 8.
        const float score = glm::distance(light.position, camera) - light.range;
        if (count == kMaxPointLights && score >= scores[kMaxPointLights - 1]) continue;
        // Insertion into the sorted few; the last falls out when all are taken.
        int at = std::min(count, kMaxPointLights - 1);
        while (at > 0 && scores[static_cast<std::size_t>(at - 1)] > score) {
            chosen[static_cast<std::size_t>(at)] = chosen[static_cast<std::size_t>(at - 1)];
            scores[static_cast<std::size_t>(at)] = scores[static_cast<std::size_t>(at - 1)];
            --at;
        }
        // Points into the caller's vector, so the choice holds only while those elements stay in
        // place.
        chosen[static_cast<std::size_t>(at)] = &light;
        scores[static_cast<std::size_t>(at)] = score;
        count = std::min(count + 1, kMaxPointLights);
    }
    return count;
}

}  // namespace engine::render
