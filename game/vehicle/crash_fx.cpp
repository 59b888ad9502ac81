/*
 * Runs the whole effect from awake: sound and sparks are each optional, and removal is scheduled
 * regardless, so nothing has to stop the effect later.
 */
#include "game/vehicle/crash_fx.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace game {

void CrashFX::reflect(engine::TypeBuilder<CrashFX>& t) { t.field("sounds", &CrashFX::sounds); }

void CrashFX::awake() {
    engine::GameObject& effect = gameObject();
    if (auto* source = effect.getComponent<engine::audio::AudioSource>(); source && !sounds.empty()) {
        // The empty check above keeps below from being asked for a range of zero.
        source->setClip(sounds[static_cast<std::size_t>(engine().random().below(static_cast<int>(sounds.size())))]);
        source->Play();
    }
    if (auto* sparks = effect.getComponentInChildren<ParticleSystemComponent>()) sparks->Emit(kSparks);
    engine().destroy(effect, kLifetime);
}

}  // namespace game
