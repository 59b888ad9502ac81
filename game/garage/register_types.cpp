/*
 * Adds the two menu types to the caller's registry, MenuStart before Menu.
 */
#include "game/garage/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/garage/menu.hpp"
#include "game/garage/menu_start.hpp"

namespace game {

void registerGarageTypes(engine::TypeRegistry& types) {
    types.add<MenuStart>();
    types.add<Menu>();
}

}  // namespace game
