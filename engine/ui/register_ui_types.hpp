#pragma once
// Puts the interface's component types in the reflection table, so that
// scene files can build interfaces.

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

void registerUiTypes(TypeRegistry& types);

}  // namespace engine::ui
