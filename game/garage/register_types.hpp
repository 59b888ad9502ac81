/*
 * Declares the garage's registration function, needing only a forward declaration of TypeRegistry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void registerGarageTypes(engine::TypeRegistry& types);

}  // namespace game
