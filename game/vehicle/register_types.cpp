/*
 * Makes the vehicle behaviours known to the engine's type registry in a single call, eleven types
 * including `Car` itself.
 */
#include "game/vehicle/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/vehicle/animator.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/crash_fx.hpp"
#include "game/vehicle/drift_receiver.hpp"
#include "game/vehicle/driver_hands.hpp"
#include "game/vehicle/impact_sound.hpp"
#include "game/vehicle/recorded_drift.hpp"
#include "game/vehicle/rim_asset.hpp"
#include "game/vehicle/touch_control.hpp"
#include "game/vehicle/tyre_sound.hpp"
#include "game/vehicle/wheel_tracks.hpp"

namespace game {

// Registration is an explicit list, so a new behaviour in this folder needs its own line here and
// its header included above.
void registerVehicleTypes(engine::TypeRegistry& types) {
    types.add<Car>();
    types.add<DriftReceiver>();
    types.add<TouchControl>();
    types.add<Rim_Asset>();
    types.add<Animator>();
    types.add<DriverHands>();
    types.add<CrashFX>();
    types.add<WheelTracks>();
    types.add<TyreSound>();
    types.add<ImpactSound>();
    types.add<Recorded_Drift>();
}

}  // namespace game
