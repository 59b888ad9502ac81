#pragma once
// Ready-made particle looks for the cars and the weather. Emitters point their +Z where the
// particles should go (a tyre's smoke emitter points backwards and up).

#include "engine/render/particle_system.hpp"

namespace engine::render {

/// Grey-white puffs that swell, rise slowly and fade over 1.5-3 s.
ParticleSettings tyreSmoke();
/// Short orange-blue tongues out of an exhaust tip (additive, 60-120 ms).
ParticleSettings exhaustFlame();
/// Bright streaks that fall under gravity; emitted as bursts on impact.
ParticleSettings crashSparks();
/// Flakes drifting down around the emitter (a snow level hangs it above the view).
ParticleSettings snowfall();

}  // namespace engine::render
