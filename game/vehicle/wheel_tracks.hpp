#pragma once
// `WheelTracks`: the behaviour on a wheel collider's object that runs the
// wheel's smoke. When it starts it places a copy of `trackParticleSystem`
// under each child of its object (the car put its "smoke" holder there; the
// front ones are switched off, so only the rear wheels show smoke). Every
// frame, while the wheel touches the ground, the emitters run when the tyre
// slips by more than 0.2 either way and stop otherwise; in the air they keep
// their state.

#include <memory>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/behaviour.hpp"
#include "game/vehicle/vehicle_components.hpp"

namespace game {

class WheelTracks : public engine::Reflected<WheelTracks, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "WheelTracks";
    static void reflect(engine::TypeBuilder<WheelTracks>& t);

    std::shared_ptr<engine::ObjectTemplate> trackParticleSystem;
    WheelColliderComponent* wheelCollider = nullptr;
    /// One per child of this object, in child order; null where the copy has no emitter.
    std::vector<ParticleSystemComponent*> particleSystems;

    /// Forward or sideways slip beyond which the tyre smokes.
    static constexpr float kSlipThreshold = 0.2f;

    void start() override;
    void update(float dt) override;

    /// Whether a tyre slipping by these amounts smokes.
    static bool slipping(float forwardSlip, float sidewaysSlip);
};

}  // namespace game
