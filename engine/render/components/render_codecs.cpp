/*
 * Translates the renderer's enumerations to and from the names used in scene files and scripts.
 * Each enumeration has one table, read in both directions by a shared pair of templates, and the
 * FieldCodec specialisations just pick the table. Renaming an entry therefore changes what is
 * written and stops old names from being read.
 */
#include "engine/render/components/render_codecs.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

using render::CameraBackground;
using render::LightType;
using render::OverlayBlend;
using render::ShadowMode;
using render::ToneMapper;

// N must equal the number of entries: too many entries do not compile, but too few leave null
// names at the end, which decodeName would compare with a string.
template <typename E, std::size_t N>
using NameTable = std::array<std::pair<const char*, E>, N>;

constexpr NameTable<ShadowMode, 3> kShadowModes{{
    {"None", ShadowMode::None},
    {"Hard", ShadowMode::Hard},
    {"Soft", ShadowMode::Soft},
}};

constexpr NameTable<LightType, 2> kLightTypes{{
    {"Directional", LightType::Directional},
    {"Point", LightType::Point},
}};

constexpr NameTable<ToneMapper, 3> kToneMappers{{
    {"None", ToneMapper::None},
    {"Reinhard", ToneMapper::Reinhard},
    {"Aces", ToneMapper::Aces},
}};

constexpr NameTable<OverlayBlend, 4> kOverlayBlends{{
    {"Alpha", OverlayBlend::Alpha},
    {"Additive", OverlayBlend::Additive},
    {"Multiply", OverlayBlend::Multiply},
    {"Screen", OverlayBlend::Screen},
}};

// The name is spelled "SolidColor" though the enumerator is SolidColour; data must use the table's
// spelling.
constexpr NameTable<CameraBackground, 2> kBackgrounds{{
    {"Sky", CameraBackground::Sky},
    {"SolidColor", CameraBackground::SolidColour},
}};

template <typename E, std::size_t N>
Value encodeName(const NameTable<E, N>& table, E value) {
    for (const auto& [name, candidate] : table) {
        if (candidate == value) return Value(name);
    }
    // A value without a table entry becomes a default Value instead of an error, so a new
    // enumerator needs its entry here to be saved by name.
    return Value();
}

// Matches the exact name, case included. For "soft" as a shadow mode it throws: "soft" is not a
// shadow mode (None, Hard, Soft).
template <typename E, std::size_t N>
E decodeName(const NameTable<E, N>& table, const Value& v, const char* what) {
    const std::string& name = v.asString();
    std::string known;
    for (const auto& [candidate, value] : table) {
        if (name == candidate) return value;
        known += known.empty() ? candidate : std::string(", ") + candidate;
    }
    throw ValueError("\"" + name + "\" is not a " + what + " (" + known + ")");
}

}  // namespace

Value FieldCodec<ShadowMode>::encode(ShadowMode mode) { return encodeName(kShadowModes, mode); }
// The context goes unused because a name is resolved from the table alone.
ShadowMode FieldCodec<ShadowMode>::decode(const Value& v, const ResolveContext*) {
    return decodeName(kShadowModes, v, "shadow mode");
}

Value FieldCodec<LightType>::encode(LightType type) { return encodeName(kLightTypes, type); }
LightType FieldCodec<LightType>::decode(const Value& v, const ResolveContext*) {
    return decodeName(kLightTypes, v, "light type");
}

Value FieldCodec<ToneMapper>::encode(ToneMapper mapper) { return encodeName(kToneMappers, mapper); }
ToneMapper FieldCodec<ToneMapper>::decode(const Value& v, const ResolveContext*) {
    return decodeName(kToneMappers, v, "tone mapper");
}

Value FieldCodec<OverlayBlend>::encode(OverlayBlend blend) { return encodeName(kOverlayBlends, blend); }
OverlayBlend FieldCodec<OverlayBlend>::decode(const Value& v, const ResolveContext*) {
    return decodeName(kOverlayBlends, v, "overlay blend");
}

Value FieldCodec<CameraBackground>::encode(CameraBackground background) {
    return encodeName(kBackgrounds, background);
}
CameraBackground FieldCodec<CameraBackground>::decode(const Value& v, const ResolveContext*) {
    return decodeName(kBackgrounds, v, "camera background");
}

}  // namespace engine
