#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers Car, TouchControl and Rim_Asset.
void registerVehicleTypes(engine::TypeRegistry& types);

}  // namespace game
