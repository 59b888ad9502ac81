#pragma once
// Calls into behaviours of libraries the caller may not depend on (the view
// switcher, the music player): the operation is found by name in the
// reflection table, the same path the scenario runner's `call` takes.

#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"

namespace game {

/// The first behaviour of `object` whose type offers `operation`, or null.
engine::Behaviour* behaviourOffering(const engine::GameObject& object, std::string_view operation);

/// Calls `operation` without arguments on `target`, or, when its type does not
/// offer it, on the first behaviour of the same object that does (a scene
/// reference to an object picks that object's first behaviour). Returns false
/// when nothing there offers it.
bool callByName(engine::Behaviour& target, std::string_view operation);

}  // namespace game
