/*
 * Puts listener volume and time scale back to 1 on awake.
 */
#include "game/shell/time_scale_one.hpp"

#include "engine/core/engine.hpp"

namespace game {

void TimeScaleOne::awake() {
    engine().setListenerVolume(1.0f);
    engine().time().timeScale = 1.0f;
}

}  // namespace game
