#include "game/util/register_types.hpp"

#include "engine/core/type_registry.hpp"

namespace game {

void registerUtilTypes(engine::TypeRegistry& types) {
    (void)types;
}

}  // namespace game
