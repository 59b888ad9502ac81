/*
 * Adds the online component types to the registry the caller passes in.
 */
#include "game/online/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/online/player_info.hpp"

namespace game {

void registerOnlineTypes(engine::TypeRegistry& types) { types.add<player_info>(); }

}  // namespace game
