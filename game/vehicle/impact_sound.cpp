#include "game/vehicle/impact_sound.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/contact.hpp"
#include "engine/core/game_object.hpp"

namespace game {

void ImpactSound::reflect(engine::TypeBuilder<ImpactSound>& t) {
    t.field("source", &ImpactSound::source).field("sounds", &ImpactSound::sounds);
}

float ImpactSound::volumeFor(float speed) {
    if (!(speed > kMinSpeed)) return 0.0f;
    // From a quarter at the lightest hit to full volume; the ear hears the rest as loudness.
    return std::clamp(0.25f + 0.75f * (speed - kMinSpeed) / (kFullSpeed - kMinSpeed), 0.25f, 1.0f);
}

void ImpactSound::onCollisionEnter(const engine::Collision& collision) {
    if (!source || sounds.empty() || !collision.other || collision.other->tag == "Metallic") return;
    const float volume = volumeFor(glm::length(collision.relativeVelocity));
    if (volume <= 0.0f) return;
    // In turn rather than at random: the game's one random sequence stays the driving's own.
    source->setClip(sounds[m_next++ % sounds.size()]);
    source->setVolume(volume);
    source->Play();
}

}  // namespace game
