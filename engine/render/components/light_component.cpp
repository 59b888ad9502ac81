/*
 * Converts an authored light into the plain structs the renderer takes, one method for the sun and
 * one for point lights. Neither looks at `enabled` or `type`, so the caller has to select the
 * right lights first.
 */
#include "engine/render/components/light_component.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/render/components/render_codecs.hpp"

namespace engine::render {

void LightComponent::reflect(TypeBuilder<LightComponent>& t) {
    t.field("enabled", &LightComponent::enabled)
        .field("type", &LightComponent::type)
        .field("color", &LightComponent::color)
        .field("intensity", &LightComponent::intensity)
        .field("shadows", &LightComponent::shadows)
        .field("shadowStrength", &LightComponent::shadowStrength)
        .field("shadowDistance", &LightComponent::shadowDistance)
        .field("range", &LightComponent::range);
}

DirectionalLight LightComponent::sun() const {
    DirectionalLight light;
    light.direction = transform().forward();
    light.colour = glm::max(toVec3(color), glm::vec3(0.0f));
    // A non-finite intensity turns the light off instead of falling back to the default
    // brightness.
    light.intensity = std::isfinite(intensity) ? std::max(intensity, 0.0f) : 0.0f;
    light.shadows = shadows;
    light.shadowStrength = std::isfinite(shadowStrength) ? std::clamp(shadowStrength, 0.0f, 1.0f) : 0.0f;
    // NaN or infinity gives 90 metres, while a finite -5 is raised to 1.
    light.shadowDistance = std::isfinite(shadowDistance) ? std::max(shadowDistance, 1.0f) : 90.0f;
    return light;
}

PointLight LightComponent::point(const Vec3& position) const {
    PointLight light;
    light.position = position;
    light.colour = glm::max(toVec3(color), glm::vec3(0.0f));
    light.intensity = std::isfinite(intensity) ? std::max(intensity, 0.0f) : 0.0f;
    // The floor keeps the range above zero: 0 becomes 0.01, and a non-finite value becomes 10.
    light.range = std::isfinite(range) ? std::max(range, 0.01f) : 10.0f;
    return light;
}

}  // namespace engine::render
