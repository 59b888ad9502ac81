#pragma once
// How the renderer's value types appear in scene files, scripts and remote
// calls: enumerations by name ("Soft", "Aces"), and the engine's Color as
// the renderer's sRGB vectors.

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/lighting.hpp"

namespace engine {

/// "None", "Hard" or "Soft".
template <>
struct FieldCodec<render::ShadowMode> {
    static std::string typeName() { return "ShadowMode"; }
    static Value encode(render::ShadowMode mode);
    static render::ShadowMode decode(const Value& v, const ResolveContext* context);
};

/// "Directional" or "Point".
template <>
struct FieldCodec<render::LightType> {
    static std::string typeName() { return "LightType"; }
    static Value encode(render::LightType type);
    static render::LightType decode(const Value& v, const ResolveContext* context);
};

/// "None", "Reinhard" or "Aces".
template <>
struct FieldCodec<render::ToneMapper> {
    static std::string typeName() { return "ToneMapper"; }
    static Value encode(render::ToneMapper mapper);
    static render::ToneMapper decode(const Value& v, const ResolveContext* context);
};

/// "Alpha", "Additive", "Multiply" or "Screen".
template <>
struct FieldCodec<render::OverlayBlend> {
    static std::string typeName() { return "OverlayBlend"; }
    static Value encode(render::OverlayBlend blend);
    static render::OverlayBlend decode(const Value& v, const ResolveContext* context);
};

/// "Sky" or "SolidColor".
template <>
struct FieldCodec<render::CameraBackground> {
    static std::string typeName() { return "CameraBackground"; }
    static Value encode(render::CameraBackground background);
    static render::CameraBackground decode(const Value& v, const ResolveContext* context);
};

}  // namespace engine

namespace engine::render {

inline glm::vec4 toVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline glm::vec3 toVec3(const Color& c) { return {c.r, c.g, c.b}; }
inline Color toColor(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
inline Color toColor(const glm::vec3& v) { return {v.r, v.g, v.b, 1.0f}; }

}  // namespace engine::render
