/*
 * Adds the component types of the props to the registry that the caller passes in, one add per
 * class.
 */
#include "game/props/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/props/air_freshener.hpp"
#include "game/props/airplane_movement.hpp"
#include "game/props/car_movement.hpp"
#include "game/props/car_registration_number.hpp"
#include "game/props/drone_mobile.hpp"
#include "game/props/face_travel.hpp"
#include "game/props/fly_cam.hpp"
#include "game/props/free_camera_control.hpp"
#include "game/props/input_handler.hpp"
#include "game/props/photo_mode.hpp"
#include "game/props/traffic_junction.hpp"

namespace game {

// A new prop component needs its header included above and its own add line here, since nothing in
// this function discovers types by itself.
void registerPropTypes(engine::TypeRegistry& types) {
    types.add<FreeCameraControl>();
    types.add<FlyCam>();
    types.add<DroneMobile>();
    types.add<PhotoMode>();
    types.add<AirplaneMovement>();
    types.add<CarMovement>();
    types.add<FaceTravel>();
    types.add<TrafficJunction>();
    types.add<CarRegistrationNumber>();
    types.add<inputHandler>();
    types.add<CarAirFreshenerSwing>();
}

}  // namespace game
