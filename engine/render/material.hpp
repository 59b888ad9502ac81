#pragma once
// How a surface looks. Colours are authored as sRGB (what a colour picker
// shows) and converted to linear light by the renderer. Scene files and
// behaviours reach the fields by their property names ("_Color",
// "_Metallic", ...), listed beside each field.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.hpp"

namespace engine::render {

enum class BlendMode {
    Opaque,       ///< drawn first, writes depth; becomes Transparent when opacity < 1
    Transparent,  ///< alpha-blended after the opaque pass, back to front
    Additive,     ///< adds light (glows, lamps); no depth write
    /// Darkens what lies behind by its colour, as much as its opacity says
    /// (the soft shadow under a car); no depth write. The order of such
    /// surfaces does not change the result, so like ones draw together.
    Multiply,
};

struct Material {
    std::string name;
    glm::vec4 color{1.0f};  ///< "_Color": sRGB; alpha multiplies the opacity
    std::shared_ptr<const Texture> mainTexture;  ///< "_MainTex": multiplies color; none = white
    glm::vec2 mainTextureScale{1.0f};            ///< uv tiling
    glm::vec2 mainTextureOffset{0.0f};
    float metallic = 0.0f;    ///< "_Metallic" 0..1: strength of the sky reflection and highlight
    float smoothness = 0.3f;  ///< "_Glossiness" 0..1: 0 broad dull highlight, 1 mirror-sharp
    /// "_GlossColor": sRGB tint of the specular highlight and the sky
    /// reflection (a clear coat over the paint).
    glm::vec3 glossColor{1.0f};
    /// "_EmissionColor": sRGB light the surface gives off; components above 1
    /// glow brighter than white (lamps, lit windows).
    glm::vec3 emissionColor{0.0f};
    /// "_EmissionMap": multiplies emissionColor per texel (lit windows);
    /// none = white. Uses the main texture's uv tiling.
    std::shared_ptr<const Texture> emissionMap;
    /// "_TintColor": sRGB colour multiplying the final result; alpha is the
    /// opacity (glass, fades).
    glm::vec4 tintColor{1.0f};
    BlendMode blend = BlendMode::Opaque;
    /// Unlit surfaces show color × texture + emission, ignoring the sun.
    bool lit = true;

    float opacity() const { return color.a * tintColor.a; }
    /// True when both draw alike: every field but the name is equal. Copies
    /// a behaviour made of one material (a car's paint, a wheel's rim) draw
    /// together while they still look the same.
    bool looksLike(const Material& other) const;
    /// Equal for materials that look alike.
    std::size_t lookHash() const;
    BlendMode effectiveBlend() const;

    /// Property access by name. Setters return false (and change nothing)
    /// for a name this material does not have; getters return nullopt.
    bool setColor(std::string_view property, const glm::vec4& value);
    bool setFloat(std::string_view property, float value);
    std::optional<glm::vec4> getColor(std::string_view property) const;
    std::optional<float> getFloat(std::string_view property) const;
};

}  // namespace engine::render
