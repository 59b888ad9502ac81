#include "game/road/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/road/cash_item.hpp"
#include "game/road/city_items.hpp"

namespace game {

void registerRoadTypes(engine::TypeRegistry& types) {
    types.add<CashItem>();
    types.add<CityItems>();
}

}  // namespace game
