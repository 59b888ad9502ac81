#pragma once
// Post effects that sit beside a Camera on its object and can be switched on
// and off on their own (a graphics preset does). While live (enabled, on an
// active object) each one replaces the camera's own setting of the same kind;
// switched off, the camera's own fields apply again.
//
//   ToneMapping:   the tone curve and exposure the frame is drawn with.
//   ScreenOverlay: a full-screen colour laid over the tone-mapped frame.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/camera.hpp"

namespace engine::render {

class ToneMappingEffect final : public Reflected<ToneMappingEffect, Component> {
public:
    static constexpr const char* kTypeName = "ToneMapping";
    static void reflect(TypeBuilder<ToneMappingEffect>& t);

    bool enabled = true;
    ToneMapper mapper = ToneMapper::Aces;
    float exposure = 1.0f;  ///< linear multiplier before the curve, ≥ 0
};

class ScreenOverlayEffect final : public Reflected<ScreenOverlayEffect, Component> {
public:
    static constexpr const char* kTypeName = "ScreenOverlay";
    static void reflect(TypeBuilder<ScreenOverlayEffect>& t);

    bool enabled = true;
    /// sRGB; alpha 0..1 is the strength.
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    OverlayBlend blend = OverlayBlend::Alpha;
};

/// Lets the live post effects on the camera's object override its own settings.
void applyPostEffects(const GameObject& cameraObject, Camera& camera);

}  // namespace engine::render
