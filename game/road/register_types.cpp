#include "game/road/register_types.hpp"

#include "engine/core/type_registry.hpp"

namespace game {

void registerRoadTypes(engine::TypeRegistry& types) {
    (void)types;
}

}  // namespace game
