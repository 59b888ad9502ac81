#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the utility behaviours: music, settings, small interface helpers.
void registerUtilTypes(engine::TypeRegistry& types);

}  // namespace game
