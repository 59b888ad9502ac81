#pragma once
// The sound side of the engine model, per physics step: the engine loop's
// volume and the turbo whistle and full-boost loops. The full-boost volume
// (0..0.7) is also the boost that raises the engine's torque.

namespace game {

/// Engine loop volume from the engine pitch and the throttle, 0.1..1.
float engineVolume(float pitch, float throttle);

/// Volumes and pitches of a turbo car's two continuous loops.
struct TurboSounds {
    float whistleVolume = 0.0f;  ///< `TurboSound` volume
    float whistlePitch = 0.0f;   ///< `TurboSound` pitch, follows the engine pitch
    float boostVolume = 0.0f;    ///< `FullBoostSound` volume, 0..0.7
    float boostPitch = 1.0f;     ///< `FullBoostSound` pitch, 0.9 + a tenth of the whistle's
};

/// Boost builds slowly under load with the clutch in above pitch 0.45 and
/// collapses quickly when the throttle or the clutch opens.
void stepTurboSounds(TurboSounds& sounds, float pitch, float throttle, float clutch);

}  // namespace game
