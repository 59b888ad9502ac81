#pragma once
// `CrashFX`: the behaviour on the crash effect template. When the effect is
// created it plays one of its clips at random on the audio source beside it,
// throws the sparks of the particle system under it, and removes the effect
// 3 s later.

#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "game/vehicle/vehicle_components.hpp"

namespace game {

class CrashFX : public engine::Reflected<CrashFX, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "CrashFX";
    static void reflect(engine::TypeBuilder<CrashFX>& t);

    std::vector<std::shared_ptr<engine::audio::AudioClip>> sounds;

    /// How long the effect lives, s.
    static constexpr float kLifetime = 3.0f;
    /// Sparks thrown at the hit.
    static constexpr int kSparks = 60;

    void awake() override;
};

}  // namespace game
