#include "game/road/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/road/dash.hpp"

namespace game {

void registerRoadTypes(engine::TypeRegistry& types) {
    types.add<Dash>();
}

}  // namespace game
