/*
 * Declares the online registration call; a forward declaration of the registry suffices here.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void registerOnlineTypes(engine::TypeRegistry& types);

}  // namespace game
