/*
 * Registers the two effects' fields and copies the live ones into a Camera. applyPostEffects
 * overwrites that camera's settings without keeping the old values, and leaves them untouched for
 * a kind that has no enabled effect or when the object is inactive.
 */
#include "engine/render/components/post_effects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/components/render_codecs.hpp"

namespace engine::render {

void ToneMappingEffect::reflect(TypeBuilder<ToneMappingEffect>& t) {
    t.field("enabled", &ToneMappingEffect::enabled)
        .field("mapper", &ToneMappingEffect::mapper)
        .field("exposure", &ToneMappingEffect::exposure);
}

void ScreenOverlayEffect::reflect(TypeBuilder<ScreenOverlayEffect>& t) {
    t.field("enabled", &ScreenOverlayEffect::enabled)
        .field("color", &ScreenOverlayEffect::color)
        .field("blend", &ScreenOverlayEffect::blend);
}

void applyPostEffects(const GameObject& cameraObject, Camera& camera) {
    if (!cameraObject.activeInHierarchy()) return;
    for (const ToneMappingEffect* tone : cameraObject.getComponents<ToneMappingEffect>()) {
        // Disabled effects are skipped and the first enabled one wins, so further ones of the same
        // kind have no influence.
        if (!tone->enabled) continue;
        camera.toneMapping.mapper = tone->mapper;
        // An exposure of -0.5 becomes 0, and NaN or infinity becomes the neutral 1.
        camera.toneMapping.exposure = std::isfinite(tone->exposure) ? std::max(tone->exposure, 0.0f) : 1.0f;
        break;
    }
    for (const ScreenOverlayEffect* overlay : cameraObject.getComponents<ScreenOverlayEffect>()) {
        if (!overlay->enabled) continue;
        camera.overlay.color = toVec4(overlay->color);
        camera.overlay.blend = overlay->blend;
        break;
    }
}

}  // namespace engine::render
