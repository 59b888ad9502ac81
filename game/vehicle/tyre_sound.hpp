#pragma once
// `TyreSound`: the tyres' voice, on the car. Every physics step it turns the
// rear wheels' sideways slip and load into the squeal's volume and pitch, and
// the front wheels' into a softer scrub. A tyre that rolls straight is
// silent; one that slides sideways howls louder and higher the further it
// slides and the harder it is pressed into the road, so a drift sounds as
// it looks. Both sounds are loops that play all the time at volume 0 until
// a tyre slides.

#include "engine/core/behaviour.hpp"
#include "game/vehicle/vehicle_components.hpp"

namespace game {

/// How hard one tyre slides, 0 (gripping) .. 1 (a full slide).
/// `slipAngle` rad, either sign; `loadRatio` the tyre's load over its share of
/// the car's weight (1 at rest); `speed` m/s of the car.
float tyreSlide(float slipAngle, float loadRatio, float speed);

/// Volume and pitch of a tyre loop from the slide of its two tyres.
struct TyreVoice {
    float volume = 0.0f;  ///< 0..1
    float pitch = 1.0f;
};

/// Where the voice eases to for two tyres' slides (0..1 each) and their mean
/// load ratio: louder with the slide, higher with both slide and load.
TyreVoice tyreVoiceTarget(float slideLeft, float slideRight, float loadRatio, float maxVolume);

class TyreSound : public engine::Reflected<TyreSound, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "TyreSound";
    static void reflect(engine::TypeBuilder<TyreSound>& t);

    WheelColliderComponent* FL = nullptr;
    WheelColliderComponent* FR = nullptr;
    WheelColliderComponent* RL = nullptr;
    WheelColliderComponent* RR = nullptr;
    engine::audio::AudioSource* squeal = nullptr;  ///< the rear tyres' loop
    engine::audio::AudioSource* scrub = nullptr;   ///< the front tyres' loop

    /// Loudest volume of each loop: the fronts scrub, they do not howl.
    static constexpr float kSquealVolume = 0.8f;
    static constexpr float kScrubVolume = 0.35f;

    void start() override;
    void fixedUpdate() override;

private:
    /// Eases `source` towards the voice of the two wheels (per step).
    void voice(engine::audio::AudioSource* source, WheelColliderComponent* left, WheelColliderComponent* right,
               float maxVolume, float speed);

    RigidBodyComponent* m_body = nullptr;
    float m_wheelShareN = 1.0f;  ///< N, each wheel's share of the car's weight
};

}  // namespace game
