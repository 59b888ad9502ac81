#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Free cameras, photo mode, moving props, registration plates and the input facade.
void registerPropTypes(engine::TypeRegistry& types);

}  // namespace game
