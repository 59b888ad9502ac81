/*
 * Adds the road behaviours to the engine's type registry in one call, one entry per class.
 */
#include "game/road/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/road/achievements.hpp"
#include "game/road/cam.hpp"
#include "game/road/cam_manager.hpp"
#include "game/road/camera_move.hpp"
#include "game/road/cash_item.hpp"
#include "game/road/checkpoint_game1.hpp"
#include "game/road/city_items.hpp"
#include "game/road/dash.hpp"
#include "game/road/drift_score.hpp"
#include "game/road/look_at_cam.hpp"
#include "game/road/move_cam.hpp"
#include "game/road/race.hpp"
#include "game/road/telemetry.hpp"

namespace game {

// The list is written out by hand: a new road behaviour needs its header included above and its
// own `add` line here, otherwise this call leaves it out of the registry.
void registerRoadTypes(engine::TypeRegistry& types) {
    types.add<Dash>();
    types.add<DriftScore>();
    types.add<achievements>();
    types.add<CAM>();
    types.add<CamManager>();
    types.add<Camera_Move>();
    types.add<look_at_cam>();
    types.add<MoveCam>();
    types.add<CashItem>();
    types.add<CityItems>();
    types.add<Race>();
    types.add<checkpoint_game1>();
    types.add<Telemetry>();
}

}  // namespace game
