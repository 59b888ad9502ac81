#pragma once
// `ImpactSound`: the dull thump of the car hitting something that is not
// metal (a wall, a kerb stone, a tree). Metal hits have the crash effect of
// their own (the car's `crash_fx`); every other contact that starts at more
// than a walking pace plays one of `sounds` on `source`, louder the harder
// the hit. The clips take turns.

#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "game/vehicle/vehicle_components.hpp"

namespace game {

class ImpactSound : public engine::Reflected<ImpactSound, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "ImpactSound";
    static void reflect(engine::TypeBuilder<ImpactSound>& t);

    engine::audio::AudioSource* source = nullptr;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> sounds;

    /// m/s of closing speed below which a touch makes no sound.
    static constexpr float kMinSpeed = 2.0f;
    /// m/s at which a hit plays at full volume.
    static constexpr float kFullSpeed = 14.0f;

    /// 0 (no sound) .. 1 for a contact closing at `speed` m/s.
    static float volumeFor(float speed);

    void onCollisionEnter(const engine::Collision& collision) override;

private:
    std::size_t m_next = 0;  ///< the clip of the next hit
};

}  // namespace game
