#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers every behaviour type of the game, so that scene files, scripts
/// and remote calls can name them.
void registerGameTypes(engine::TypeRegistry& types);

}  // namespace game
