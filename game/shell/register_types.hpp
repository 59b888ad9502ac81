/*
 * Declares the one call that adds the shell behaviours to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void registerShellTypes(engine::TypeRegistry& types);

}  // namespace game
