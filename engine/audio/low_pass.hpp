#pragma once
// The low-pass filter's cutoff and how it maps onto the back-end.
//
// Game code speaks of a cutoff frequency in Hz (10 to 22000; 22000 means
// open, 800 is a well-muffled "standing still" sound). OpenAL's EFX low-pass
// is not a cutoff filter: it is a high shelf at a fixed 5 kHz reference with
// a gain for the highs (AL_LOWPASS_GAINHF, 0..1). We choose GAINHF so that
// the shelf attenuates at 5 kHz as much as a first-order (6 dB per octave)
// low-pass with the requested cutoff would:
//
//     GAINHF = 1 / sqrt(1 + (5000 / cutoff)²)
//
// which gives 0.16 at 800 Hz, 0.37 at 2 kHz, 0.71 at 5 kHz and 0.89 at
// 10 kHz. Cutoffs at or above 20 kHz count as open (GAINHF 1), so the
// documented "22000 = open" really passes everything.

namespace engine::audio {

inline constexpr float kMinLowPassCutoffHz = 10.0f;
inline constexpr float kMaxLowPassCutoffHz = 22000.0f;
/// Cutoffs from here up leave the sound unfiltered.
inline constexpr float kOpenLowPassCutoffHz = 20000.0f;
/// The fixed reference frequency of OpenAL Soft's low-pass shelf (Hz).
inline constexpr float kShelfReferenceHz = 5000.0f;

/// Clamps a requested cutoff to 10..22000 Hz; a non-finite value counts as open.
float clampLowPassCutoff(float cutoffHz);

/// The high-frequency gain (0..1) for a cutoff, by the mapping above.
float lowPassGainHf(float cutoffHz);

}  // namespace engine::audio
