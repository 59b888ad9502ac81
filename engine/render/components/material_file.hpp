#pragma once
// Material files: content/materials/<name>.json, one JSON object whose
// members are the material's properties. Every member is optional; a
// missing one keeps the default of render::Material.
//
//   {
//     "_Color": [0.80, 0.10, 0.10, 1.0],   sRGB 0..1, 3 or 4 numbers (alpha: opacity)
//     "_MainTex": "textures/asphalt",      texture asset path; multiplies _Color
//     "tiling": [4, 4],                    repeats of _MainTex across the uv range
//     "offset": [0, 0],                    uv shift of _MainTex
//     "_Metallic": 0.6,                    0..1: sky reflection and highlight strength
//     "_Glossiness": 0.85,                 0..1: 0 broad dull highlight, 1 mirror-sharp
//     "_GlossColor": [1, 1, 1],            sRGB tint of highlight and reflection
//     "_EmissionColor": [0, 0, 0],         sRGB, ≥ 0; above 1 glows brighter than white
//     "_EmissionMap": "textures/generated/windows_lit",  multiplies _EmissionColor
//     "_TintColor": [1, 1, 1, 1],          sRGB multiplier on the result; alpha: opacity
//     "blend": "Opaque",                   "Opaque", "Transparent" or "Additive"
//     "unlit": false                       true: colour × texture + emission, no sun
//   }
//
// Unknown members, wrong types and values out of range are errors naming
// the file and the JSON pointer of the member.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/material.hpp"

namespace engine::render {

/// Gives the texture at an asset path; throws AssetError when it cannot.
using TextureLookup = std::function<std::shared_ptr<const Texture>(std::string_view path)>;

/// Builds a material from a file's description; `file` names the file in
/// errors (AssetError: "<file> at <pointer>: <reason>").
std::shared_ptr<Material> parseMaterial(const nlohmann::json& description, const std::string& file,
                                        const TextureLookup& textures);

/// Reads and parses a material file (syntax errors give line and column).
std::shared_ptr<Material> readMaterialFile(const std::filesystem::path& file, const TextureLookup& textures);

}  // namespace engine::render
