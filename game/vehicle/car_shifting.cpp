// Gear shift sequences, the automatic gearbox's sounds, turbo, blow-off and backfire.

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/car_guards.hpp"
#include "game/vehicle/engine_sounds.hpp"

namespace game {
namespace {

/// Angular impulse (N·m·s about the car's right axis) that rocks the body at a shift.
constexpr float kShiftRock = 400.0f;

}  // namespace

engine::Routine Car::ShiftUp() { return upshiftSequence(engine::Ref<Car>(this)); }
engine::Routine Car::ShiftDown() { return downshiftSequence(engine::Ref<Car>(this)); }

// The sequence may run on another behaviour (the on-screen controls), so it
// holds the car weakly: a car removed during the wait is left alone.
engine::Routine Car::upshiftSequence(engine::Ref<Car> ref) {
    Car* car = ref.get();
    if (!car || !car->canShift()) co_return;
    car->ClutchValue = 1.0f;
    car->Shifting = true;
    // The opposite impulse follows once the gear has changed, so the body rocks one way and then
    // back.
    car->rockBody(kShiftRock);
    if (car->Turbo) {
        if (!car->BOV_played && car->engine().random().below(10) >= 3) {
            car->fireFlame();
            if (car->BackfireSound) {
                // Read before setEngineVolume below drops the engine to 0.4, so the bang matches
                // the engine as it was when the shift began.
                car->BackfireSound->setVolume(car->engineVolumeNow());
                car->BackfireSound->Play();
            }
        }
        car->TurboSound->setVolume(0.0f);
    }
    car->setEngineVolume(0.4f);

    co_await engine::WaitForSeconds{car->ShiftTime};
    // The car may have been destroyed during the wait, which would leave the old pointer dangling,
    // so it is fetched again.
    car = ref.get();
    if (!car) co_return;
    // An abandoned shift keeps the old gear but still clears Shifting, or the flag would outlive
    // the sequence.
    if (!car->canShift()) {
        car->Shifting = false;
        co_return;
    }

    // Forward gears count from 1, so the top gear equals the number of ratios: with six, 5 becomes
    // 6 and 6 stays.
    if (car->gear < static_cast<int>(car->gears.size())) ++car->gear;
    // A shift at high revs re-engages almost at once.
    car->ClutchValue = car->enginePitch() > 0.7f ? 0.2f : 1.0f;
    car->rockBody(-kShiftRock);
    car->Shifting = false;
}

engine::Routine Car::downshiftSequence(engine::Ref<Car> ref) {
    Car* car = ref.get();
    if (!car || !car->canShift()) co_return;
    car->ClutchValue = 1.0f;
    car->Shifting = true;
    car->rockBody(-kShiftRock);

    co_await engine::WaitForSeconds{car->ShiftTime};
    car = ref.get();
    if (!car) co_return;
    if (!car->canShift()) {
        car->Shifting = false;
        co_return;
    }

    // Here the backfire comes after the wait and depends on the revs, not on the turbo.
    if (car->enginePitch() > 0.7f && car->engine().random().below(10) >= 3) {
        car->fireFlame();
        if (car->BackfireSound) {
            car->BackfireSound->setVolume(car->engineVolumeNow());
            car->BackfireSound->Play();
        }
    }
    // The lowest value is -1: 1 becomes 0, 0 becomes -1, and -1 stays.
    if (car->gear >= 0) --car->gear;  // from neutral this selects reverse
    car->ClutchValue = 1.0f;
    car->setEngineVolume(0.3f);
    car->rockBody(kShiftRock);
    car->Shifting = false;
}

// A script or a remote call may empty a part while a shift waits.
bool Car::canShift() const { return m_assembled && missingDriveParts(*this).empty(); }

void Car::turboSounds(float pitch) {
    if (!Turbo) {
        TurboSound->setVolume(0.0f);
        return;
    }
    // The audio sources themselves hold the turbo's state between calls: levels are read, stepped
    // and written back. A level set elsewhere, such as the mute during an upshift, is therefore
    // where the next step starts.
    TurboSounds s{TurboSound->volume(), TurboSound->pitch(), FullBoostSound->volume(), FullBoostSound->pitch()};
    stepTurboSounds(s, pitch, ThrottleValue, ClutchValue);
    TurboSound->setVolume(s.whistleVolume);
    TurboSound->setPitch(s.whistlePitch);
    FullBoostSound->setPitch(s.boostPitch);
    FullBoostSound->setVolume(s.boostVolume);
    // Any throttle re-arms the blow-off. With the throttle closed BOV is tried on every call, and
    // its flag keeps one release from sounding twice.
    if (ThrottleValue > 0.0f) {
        BOV_played = false;
    } else {
        BOV();
    }
}

void Car::BOV() {
    // Returning here leaves BOV_played as it was. The negated comparison also turns away a NaN
    // pitch.
    if (!m_assembled || BOV_played || !(TurboSound->pitch() > 0.3f)) return;
    const float whistle = TurboSound->volume();
    const float pitch = enginePitch();
    // The full-boost sound is added to the ordinary one, not played in its place: at an engine
    // pitch of 0.95 both play, and a whistle volume of 0.2 gives each 0.8.
    if (pitch > 0.9f && FullBoostBOVSound) {
        FullBoostBOVSound->setVolume(whistle * 4.0f);
        FullBoostBOVSound->Play();
    }
    if (BOVSound) {
        BOVSound->setVolume(whistle * 4.0f);
        BOVSound->Play();
    }
    if (pitch > 0.3f && engine().random().below(10) >= 6) ShotBackFire();
    BOV_played = true;
}

void Car::ShotBackFire() {
    if (!m_assembled) return;
    engine::Random& random = engine().random();
    const float volume = random.range(0.5f, 1.0f);
    setEngineVolume(0.1f);  // a momentary dip
    const float pitch = random.range(1.1f, 1.3f);
    // Sets its own pitch and volume, whereas the shift sequences set just the volume and so play
    // at whatever pitch was last left here.
    if (BackfireSound) {
        BackfireSound->setVolume(volume);
        BackfireSound->setPitch(pitch);
        BackfireSound->Play();
    }
    fireFlame();
}

// Emits one particle from the flame and one from its first child, if that has a particle system. A
// car without a flame is skipped, so callers need no test.
void Car::fireFlame() {
    if (!Backfire) return;
    Backfire->Emit(1);
    const auto& children = Backfire->gameObject().children();
    if (children.empty()) return;
    if (auto* second = children.front()->getComponent<ParticleSystemComponent>()) second->Emit(1);
}

void Car::rockBody(float impulse) {
    m_body->addTorque(transform().right() * impulse, engine::physics::ForceMode::Impulse);
}

// RevEngineSound is used untested here and in engineVolumeNow, so callers must know that it
// exists; the shift sequences learn this from canShift.
void Car::setEngineVolume(float volume) { RevEngineSound->setVolume(volume); }

float Car::engineVolumeNow() const { return RevEngineSound->volume(); }

}  // namespace game
