/*
 * Turns one stored integer into camera, effect and renderer settings. Creation and a call to the
 * reflected SetGraphics take the same path: the switch picks a row of values and applyPreset
 * writes them out. Each target is tested on its own, so a scene without a tone effect, overlay,
 * main camera or render system still gets the rest of the preset.
 */
#include "game/util/graphic_settings.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/store/prefs_store.hpp"

namespace game {

void GraphicSettings::reflect(engine::TypeBuilder<GraphicSettings>& t) {
    t.field("tone", &GraphicSettings::tone)
        .field("overlay", &GraphicSettings::overlay)
        .method("SetGraphics", &GraphicSettings::SetGraphics);
}

void GraphicSettings::awake() { SetGraphics(); }

void GraphicSettings::SetGraphics() {
    switch (engine().prefs().getInt("GraphicsLevel")) {
        case 0: applyPreset(false, 300.0f, 0, 1); break;
        case 1: applyPreset(false, 400.0f, 0, 0); break;
        case 2: applyPreset(true, 400.0f, 2, 0); break;
        // A level outside 0..2 never reaches applyPreset, so not even the overlay is switched off.
        default: break;
    }
}

void GraphicSettings::applyPreset(bool toneOn, float farClip, int msaaSamples, int textureMipLimit) {
    if (tone) tone->enabled = toneOn;
    if (overlay) overlay->enabled = false;
    if (auto* camera = engine::render::findMainCamera(engine())) camera->farClipPlane = farClip;
    if (auto* render = engine::render::renderSystemOf(engine())) {
        // Works on a copy of the current settings, so those the preset does not name keep their
        // values; the renderer sees both changes together in setQuality.
        engine::render::QualitySettings quality = render->quality();
        // The renderer counts one sample as multi-sampling off.
        quality.msaaSamples = std::max(msaaSamples, 1);
        quality.textureMipLimit = textureMipLimit;
        render->setQuality(quality);
    }
}

}  // namespace game
