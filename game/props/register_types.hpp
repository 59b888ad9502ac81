#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the scene props' behaviours.
void registerPropTypes(engine::TypeRegistry& types);

}  // namespace game
