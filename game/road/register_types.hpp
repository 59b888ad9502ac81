#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the behaviours that run around the car in a level.
void registerRoadTypes(engine::TypeRegistry& types);

}  // namespace game
