/*
 * Runs an endless coroutine, started in `awake`, that switches the light off and on with a wait
 * after each switch.
 */
#include "game/util/light_anim.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

void light_anim::reflect(engine::TypeBuilder<light_anim>& t) {
    t.field("interval", &light_anim::interval).field("my_light", &light_anim::my_light);
}

void light_anim::awake() {
    my_light.reset(gameObject().getComponent<engine::render::LightComponent>());
    if (!my_light) {
        engine::log::warning("{}: light_anim has no Light on its object to blink", gameObject().path());
        return;
    }
    startRoutine(blink());
}

engine::Routine light_anim::blink() {
    // `interval` is read anew at each wait, so a change applies from the next one. At 0.5 a full
    // cycle takes one second. The light is tested before each switch, as it may be gone after a
    // wait.
    while (true) {
        if (my_light) my_light->enabled = false;
        co_await engine::WaitForSeconds{interval};
        if (my_light) my_light->enabled = true;
        co_await engine::WaitForSeconds{interval};
    }
}

}  // namespace game
