/*
 * Adds the boot loader, the car spawn point, the time reset and the quit key behaviours to the
 * given registry.
 */
#include "game/shell/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/shell/quit_on_back.hpp"
#include "game/shell/spawn.hpp"
#include "game/shell/start_load.hpp"
#include "game/shell/time_scale_one.hpp"

namespace game {

void registerShellTypes(engine::TypeRegistry& types) {
    types.add<start_load>();
    types.add<Spawn>();
    types.add<TimeScaleOne>();
    types.add<QuitOnBack>();
}

}  // namespace game
