#include "game/vehicle/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/drift_receiver.hpp"
#include "game/vehicle/rim_asset.hpp"
#include "game/vehicle/touch_control.hpp"

namespace game {

void registerVehicleTypes(engine::TypeRegistry& types) {
    types.add<Car>();
    types.add<DriftReceiver>();
    types.add<TouchControl>();
    types.add<Rim_Asset>();
}

}  // namespace game
