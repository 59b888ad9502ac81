/*
 * Implements what the renderer and scripts ask of a material: which blend pass it belongs to,
 * whether two materials look the same, and access to fields by property name. looksLike and
 * lookHash work as a pair for grouping, so a field added to one belongs in the other too. The
 * setters and getters share one set of names and report an unknown name instead of failing.
 */
#include "engine/render/material.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

namespace engine::render {

// Derived on each call, so a fade needs no change to blend: color alpha 0.5 with tint alpha 1
// gives opacity 0.5 and turns Opaque into Transparent. Additive stays Additive at any opacity.
BlendMode Material::effectiveBlend() const {
    if (blend == BlendMode::Opaque && opacity() < 1.0f) return BlendMode::Transparent;
    return blend;
}

// Textures compare by pointer, so two separately loaded copies of one image count as different.
bool Material::looksLike(const Material& other) const {
    return color == other.color && mainTexture == other.mainTexture && mainTextureScale == other.mainTextureScale &&
           mainTextureOffset == other.mainTextureOffset && metallic == other.metallic &&
           smoothness == other.smoothness && glossColor == other.glossColor && emissionColor == other.emissionColor &&
           emissionMap == other.emissionMap && tintColor == other.tintColor && blend == other.blend && lit == other.lit;
}

std::size_t Material::lookHash() const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    // +0.0 for -0.0, so that values that compare equal hash alike.
    const auto number = [&](float v) { mix(std::bit_cast<std::uint32_t>(v + 0.0f)); };
    for (int i = 0; i < 4; ++i) number(color[i]);
    for (int i = 0; i < 4; ++i) number(tintColor[i]);
    for (int i = 0; i < 3; ++i) number(glossColor[i]);
    for (int i = 0; i < 3; ++i) number(emissionColor[i]);
    for (int i = 0; i < 2; ++i) number(mainTextureScale[i]);
    for (int i = 0; i < 2; ++i) number(mainTextureOffset[i]);
    number(metallic);
    number(smoothness);
    mix(std::hash<const Texture*>{}(mainTexture.get()));
    mix(std::hash<const Texture*>{}(emissionMap.get()));
    // Packs both values without overlap: Transparent (1) and lit gives 3, Transparent and unlit
    // gives 2.
    mix(static_cast<std::uint64_t>(blend) * 2u + (lit ? 1u : 0u));
    return static_cast<std::size_t>(h);
}

bool Material::setColor(std::string_view property, const glm::vec4& value) {
    if (property == "_Color") {
        color = value;
    } else if (property == "_EmissionColor") {
        // The alpha is dropped here and for _GlossColor; getColor reports it as 1.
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
        // Out-of-range input is clamped, not refused: 1.5 is stored as 1 and still returns true.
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
