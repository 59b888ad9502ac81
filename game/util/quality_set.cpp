/*
 * Forwards three settings calls to the engine's render system. Each method looks the system up
 * afresh, so no pointer is held between calls, and without a render system the call does nothing
 * and logs nothing. The methods are also reachable by name through the reflection table.
 */
#include "game/util/quality_set.hpp"

#include "engine/render/components/render_system.hpp"

namespace game {

void QualitySet::reflect(engine::TypeBuilder<QualitySet>& t) {
    t.method("SetQualityLevel", &QualitySet::SetQualityLevel)
        .method("SetResolution", &QualitySet::SetResolution)
        .method("SetVSync", &QualitySet::SetVSync);
}

void QualitySet::SetQualityLevel(int level) {
    if (auto* render = engine::render::renderSystemOf(engine())) render->setQualityLevel(level);
}

void QualitySet::SetResolution(int width, int height, bool fullscreen) {
    if (auto* render = engine::render::renderSystemOf(engine())) render->setScreenResolution(width, height, fullscreen);
}

void QualitySet::SetVSync(bool vSync) {
    if (auto* render = engine::render::renderSystemOf(engine())) render->setVsync(vSync);
}

}  // namespace game
