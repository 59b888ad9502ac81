#include "game/vehicle/wheel_tracks.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

void WheelTracks::reflect(engine::TypeBuilder<WheelTracks>& t) {
    t.field("trackParticleSystem", &WheelTracks::trackParticleSystem)
        .field("wheelCollider", &WheelTracks::wheelCollider)
        .field("particleSystems", &WheelTracks::particleSystems);
}

bool WheelTracks::slipping(float forwardSlip, float sidewaysSlip) {
    return std::abs(forwardSlip) > kSlipThreshold || std::abs(sidewaysSlip) > kSlipThreshold;
}

void WheelTracks::start() {
    engine::GameObject& wheel = gameObject();
    wheelCollider = wheel.getComponent<WheelColliderComponent>();
    // The children as they are now: the copies made below hang under them.
    std::vector<engine::GameObject*> holders;
    for (const auto& child : wheel.children()) holders.push_back(child.get());
    particleSystems.assign(holders.size(), nullptr);
    if (!trackParticleSystem) {
        engine::log::warning("{}: WheelTracks has no trackParticleSystem", wheel.path());
        return;
    }
    for (std::size_t i = 0; i < holders.size(); ++i) {
        engine::Transform& at = holders[i]->transform();
        engine::GameObject& copy = engine().instantiate(*trackParticleSystem, at.position(), at.rotation(), holders[i]);
        // The emitter may sit on a child of the copy, placed at the tyre's contact patch.
        ParticleSystemComponent* emitter = copy.getComponentInChildren<ParticleSystemComponent>(true);
        if (emitter) emitter->Stop();
        particleSystems[i] = emitter;
    }
}

// "Playing" here is emitting: smoke already out fades on its own, and a tyre
// that slips again must smoke again at once, not after the last puff is gone.
void WheelTracks::update(float /*dt*/) {
    if (!wheelCollider) return;
    const auto hit = wheelCollider->groundHit();
    if (!hit) return;
    const bool smoke = slipping(hit->forwardSlip, hit->sidewaysSlip);
    for (ParticleSystemComponent* emitter : particleSystems) {
        if (!emitter) continue;
        if (smoke && !emitter->isEmitting()) {
            emitter->Play();
        } else if (!smoke && emitter->isEmitting()) {
            emitter->Stop();
        }
    }
}

}  // namespace game
