#pragma once
// Tyre sounds: the squeal of a sliding tyre and the softer scrub of a front
// tyre pushed wide. Both are seamless 2 s loops that the car plays all the
// time, its tyres setting their volume and pitch.

#include "content/audio/clip.hpp"

namespace content::audio {

/// Hz around which the squeal's howl wanders at pitch 1.
inline constexpr double kTyreSquealHz = 1150.0;

/// The howl of rubber sliding sideways: a tone that wanders in pitch as the
/// tread sticks and slips, with its overtones and a band of rubber noise,
/// most of it between 1 and 4 kHz.
Clip generateTyreSqueal();

/// A tyre scrubbing rather than howling: band noise around 900 Hz with a
/// faint tone, darker and less steady than the squeal.
Clip generateTyreScrub();

}  // namespace content::audio
