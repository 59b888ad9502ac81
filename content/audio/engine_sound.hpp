#pragma once
// Engine loops, one per engine kind. The game plays a loop with its playback
// pitch set to the engine-speed state (pitch × 7000 = rpm, about 0.09 at idle
// to 1.1 at the limiter), so each loop is recorded "at 7000 rpm": at pitch 1
// its dominant (firing) frequency is the figure firingFrequencyHz() returns.
//
// Firing frequencies at pitch 1 (all within 200–350 Hz so that 0.09× to 1.1×
// stays between a lumpy idle and a hard, not shrill, top end):
//   I4      233.3 Hz  four pulses per 756-sample cycle: a four at 7000 rpm fires 2 × 7000/60
//   I6      270.0 Hz  three pulses per 490-sample cycle, an even, soft-edged stack
//   V8      210.0 Hz  four unevenly spaced, unequal pulses per 840-sample cycle (the burble
//                     lives in the cycle's sub-orders at 52.5, 105 and 157.5 Hz)
//   Rotary  300.0 Hz  two unequal rotor pulses per 294-sample cycle (the "brap" is the
//                     150 Hz sub-order and gated rasp noise)
// The figures for the six, the V8 and the rotary are chosen for character,
// not derived from their real firing orders: a real six at 7000 rpm fires at
// 350 Hz and a V8 at 467 Hz, which would put the top of the pitch range too high.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "content/audio/clip.hpp"

namespace content::audio {

enum class EngineKind { I4, I6, V8, Rotary };

inline constexpr std::array kEngineKinds = {EngineKind::I4, EngineKind::I6, EngineKind::V8, EngineKind::Rotary};

/// "I4", "I6", "V8", "Rotary": the names engine data files use.
std::string_view engineKindName(EngineKind kind);
std::optional<EngineKind> engineKindFromName(std::string_view name);

/// Clip name of the kind's loop, e.g. "Engine_V8".
std::string engineClipName(EngineKind kind);

/// The loop's dominant frequency at pitch 1 (Hz).
double firingFrequencyHz(EngineKind kind);

/// Length of one firing-pattern cycle (samples at kSampleRate); the loop is a
/// whole number of cycles, which is what makes it seamless.
int engineCycleSamples(EngineKind kind);

/// A seamless mono loop of about 3 s.
Clip generateEngineLoop(EngineKind kind);

/// Peak of the loops (0..1 of full scale): the loudest thing in the mix, with
/// room left for the tyres and the hits.
inline constexpr float kEnginePeak = 0.35f;

/// Hz above which the loops are rolled off (6 dB down at this frequency,
/// about 24 dB an octave above it).
inline constexpr double kEngineTopHz = 1800.0;

}  // namespace content::audio
