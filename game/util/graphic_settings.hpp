#pragma once
// `GraphicSettings`: applies the graphics preset stored under "GraphicsLevel"
// when its object is created. Nothing in the game writes the key, so a store
// that has never had it set gets preset 0, the cheapest.
//
//   level | tone | overlay | far clip (m) | MSAA samples | texture mip limit
//   0     | off  | off     | 300          | off          | 1 (half-size textures)
//   1     | off  | off     | 400          | off          | 0
//   2     | on   | off     | 400          | 2            | 0
//   other | everything stays as it was

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/render/components/post_effects.hpp"

namespace game {

class GraphicSettings : public engine::Reflected<GraphicSettings, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "GraphicSettings";
    static void reflect(engine::TypeBuilder<GraphicSettings>& t);

    /// The main camera's tone mapping; on only in preset 2.
    engine::Ref<engine::render::ToneMappingEffect> tone;
    /// The main camera's screen overlay; every preset switches it off.
    engine::Ref<engine::render::ScreenOverlayEffect> overlay;

    void awake() override;

    /// Applies the stored preset again (a settings control may call it).
    void SetGraphics();

private:
    void applyPreset(bool toneOn, float farClip, int msaaSamples, int textureMipLimit);
};

}  // namespace game
