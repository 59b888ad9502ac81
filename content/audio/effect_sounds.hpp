#pragma once
// Car effect sounds: turbo, blow-off, backfire and crash hits. The loops
// (turbo whistle, full boost) are seamless; the one-shots start and end in
// silence.

#include "content/audio/clip.hpp"

namespace content::audio {

/// Whistle loop, 2 s. Its pitch follows the engine (about 0.3 to 1.1), so at
/// pitch 1 it sits at 4.2 kHz.
Clip generateTurboWhistle();

/// Spooled-up boost hiss with a whine, 2 s loop. Played at pitch 0.9 to 1.0.
Clip generateFullBoost();

/// Blow-off valve: a band-pass noise burst that falls in pitch. `fullBoost`
/// makes the louder, longer version with the valve's flutter.
Clip generateBlowOff(bool fullBoost);

/// Exhaust bang, `variant` 0..2: a short low crack (0.3–0.4 s).
Clip generateBackfire(int variant);

/// Collision hit, `variant` 0..2: thump, crunch and ringing metal (about 1 s).
Clip generateCrash(int variant);

}  // namespace content::audio
