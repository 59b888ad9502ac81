#pragma once
// Writes a field of a car's `Car` behaviour by name, so that level entry
// needs no compile-time knowledge of the vehicle module.

#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/value.hpp"

namespace game {

/// Logs a warning naming the object when it has no `Car` or no such field.
void setCarField(engine::GameObject& car, std::string_view field, const engine::Value& value);

}  // namespace game
