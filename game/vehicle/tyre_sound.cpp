#include "game/vehicle/tyre_sound.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "game/vehicle/finite.hpp"

namespace game {
namespace {

/// rad: below this a tyre grips quietly; at kSlipFull it slides with all its voice.
constexpr float kSlipQuiet = 0.1f;
constexpr float kSlipFull = 0.5f;
/// Load ratio below which a tyre is as good as in the air.
constexpr float kBarelyTouching = 0.05f;
/// m/s: a car creeping sideways does not howl; from this speed on it can.
constexpr float kSpeedFull = 8.0f;
/// Per physics step: the voice comes quickly and fades a little slower, so a
/// slide that flickers between grip and slip does not chatter.
constexpr float kAttack = 0.3f;
constexpr float kRelease = 0.12f;

constexpr float kGravity = 9.81f;  // m/s²

}  // namespace

float tyreSlide(float slipAngle, float loadRatio, float speed) {
    // A tyre that barely touches (lifting off a kerb) has nothing to howl with.
    if (!(loadRatio > kBarelyTouching)) return 0.0f;
    const float slide = std::clamp((std::abs(finiteOrZero(slipAngle)) - kSlipQuiet) / (kSlipFull - kSlipQuiet), 0.0f, 1.0f);
    // Pressed harder into the road, louder: 0.4 of the voice at a light touch, all of it at 1.5 × its share.
    const float load = 0.4f + 0.6f * std::min(loadRatio / 1.5f, 1.0f);
    const float moving = std::clamp(finiteOrZero(speed) / kSpeedFull, 0.0f, 1.0f);
    return slide * load * moving;
}

TyreVoice tyreVoiceTarget(float slideLeft, float slideRight, float loadRatio, float maxVolume) {
    const float slide = std::clamp(0.5f * (slideLeft + slideRight), 0.0f, 1.0f);
    TyreVoice v;
    // A square root: a light slide is already heard, a full one is not twice as loud.
    v.volume = maxVolume * std::sqrt(slide);
    v.pitch = std::clamp(0.85f + 0.2f * slide + 0.1f * (std::clamp(finiteOrZero(loadRatio), 0.0f, 2.0f) - 1.0f), 0.7f, 1.3f);
    return v;
}

void TyreSound::reflect(engine::TypeBuilder<TyreSound>& t) {
    t.field("FL", &TyreSound::FL)
        .field("FR", &TyreSound::FR)
        .field("RL", &TyreSound::RL)
        .field("RR", &TyreSound::RR)
        .field("squeal", &TyreSound::squeal)
        .field("scrub", &TyreSound::scrub);
}

void TyreSound::start() {
    m_body = gameObject().getComponent<RigidBodyComponent>();
    if (m_body) m_wheelShareN = std::max(1.0f, m_body->mass() * kGravity / 4.0f);
}

void TyreSound::fixedUpdate() {
    const float speed = m_body ? glm::length(m_body->velocity()) : 0.0f;
    voice(squeal, RL, RR, kSquealVolume, speed);
    voice(scrub, FL, FR, kScrubVolume, speed);
}

void TyreSound::voice(engine::audio::AudioSource* source, WheelColliderComponent* left, WheelColliderComponent* right,
                      float maxVolume, float speed) {
    if (!source) return;
    float slides[2] = {0.0f, 0.0f};
    float load = 0.0f;
    WheelColliderComponent* wheels[2] = {left, right};
    for (int i = 0; i < 2; ++i) {
        if (!wheels[i]) continue;
        const auto hit = wheels[i]->groundHit();
        if (!hit) continue;  // in the air: silent
        const float ratio = hit->force / m_wheelShareN;
        slides[i] = tyreSlide(hit->sidewaysSlip, ratio, speed);
        load += 0.5f * ratio;
    }
    const TyreVoice target = tyreVoiceTarget(slides[0], slides[1], load, maxVolume);
    const float volume = source->volume();
    source->setVolume(volume + (target.volume - volume) * (target.volume > volume ? kAttack : kRelease));
    source->setPitch(source->pitch() + (target.pitch - source->pitch()) * kAttack);
}

}  // namespace game
