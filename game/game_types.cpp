/*
 * Passes the caller's type registry to one registration function per game module and keeps nothing
 * itself; the types of a further module become known through here once its function joins the
 * list.
 */
#include "game/game_types.hpp"

#include "game/garage/register_types.hpp"
#include "game/props/register_types.hpp"
#include "game/rewards/register_types.hpp"
#include "game/road/register_types.hpp"
#include "game/shell/register_types.hpp"
#include "game/util/register_types.hpp"
#include "game/vehicle/register_types.hpp"

namespace game {

void registerGameTypes(engine::TypeRegistry& types) {
    registerShellTypes(types);
    registerGarageTypes(types);
    registerVehicleTypes(types);
    registerRoadTypes(types);
    registerUtilTypes(types);
    registerRewardTypes(types);
    registerPropTypes(types);
}

}  // namespace game
