#include "game/road/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/road/achievements.hpp"
#include "game/road/dash.hpp"
#include "game/road/drift_score.hpp"

namespace game {

void registerRoadTypes(engine::TypeRegistry& types) {
    types.add<Dash>();
    types.add<DriftScore>();
    types.add<achievements>();
}

}  // namespace game
