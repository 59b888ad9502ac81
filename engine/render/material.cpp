#include "engine/render/material.hpp"

#include <algorithm>

namespace engine::render {

BlendMode Material::effectiveBlend() const {
    if (blend == BlendMode::Opaque && opacity() < 1.0f) return BlendMode::Transparent;
    return blend;
}

bool Material::setColor(std::string_view property, const glm::vec4& value) {
    if (property == "_Color") {
        color = value;
    } else if (property == "_EmissionColor") {
        emissionColor = glm::vec3(value);
    } else if (property == "_TintColor") {
        tintColor = value;
    } else if (property == "_GlossColor") {
        glossColor = glm::vec3(value);
    } else {
        return false;
    }
    return true;
}

bool Material::setFloat(std::string_view property, float value) {
    if (property == "_Metallic") {
        metallic = std::clamp(value, 0.0f, 1.0f);
    } else if (property == "_Glossiness") {
        smoothness = std::clamp(value, 0.0f, 1.0f);
    } else {
        return false;
    }
    return true;
}

std::optional<glm::vec4> Material::getColor(std::string_view property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return glm::vec4(emissionColor, 1.0f);
    if (property == "_TintColor") return tintColor;
    if (property == "_GlossColor") return glm::vec4(glossColor, 1.0f);
    return std::nullopt;
}

std::optional<float> Material::getFloat(std::string_view property) const {
    if (property == "_Metallic") return metallic;
    if (property == "_Glossiness") return smoothness;
    return std::nullopt;
}

}  // namespace engine::render
