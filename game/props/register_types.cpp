#include "game/props/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/props/air_freshener.hpp"

namespace game {

void registerPropTypes(engine::TypeRegistry& types) { types.add<CarAirFreshenerSwing>(); }

}  // namespace game
