#pragma once
// Car effect sounds: turbo, blow-off, backfire, metal crashes and dull impacts. The loops
// (turbo whistle, full boost) are seamless; the one-shots start and end in
// silence.

#include "content/audio/clip.hpp"

namespace content::audio {

/// Hz of the whistle at pitch 1. Its pitch follows the engine (about 0.3 to
/// 1.1), so it spools up from about 600 Hz. A tone moves from sample to
/// sample in proportion to its frequency: at 2.4 kHz the whistle, as loud,
/// stepped the mix a fifth more.
inline constexpr double kTurboWhistleHz = 2000.0;

/// Peak of the backfire clips (0..1 of full scale).
inline constexpr float kBackfirePeak = 0.35f;

/// Whistle loop, 2 s.
Clip generateTurboWhistle();

/// Spooled-up boost hiss with a whine, 2 s loop. Played at pitch 0.9 to 1.0.
Clip generateFullBoost();

/// Blow-off valve: a band-pass noise burst that falls in pitch. `fullBoost`
/// makes the louder, longer version with the valve's flutter.
Clip generateBlowOff(bool fullBoost);

/// Exhaust bang, `variant` 0..2: a short low crack (0.3–0.4 s).
Clip generateBackfire(int variant);

/// Hit on metal, `variant` 0..2: a thump, crunch in several blows, ringing
/// panels and debris (1.6–1.9 s).
Clip generateCrash(int variant);

/// Hit on anything else, `variant` 0..2: a dull low thud with a muffled
/// crunch, no ringing (0.5–0.6 s).
Clip generateImpact(int variant);

}  // namespace content::audio
