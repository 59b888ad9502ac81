/*
 * Sets the target frame rate and launches boot as a routine, which waits without blocking the
 * frame, raises info_show and starts the scene load.
 */
#include "game/shell/start_load.hpp"

#include "engine/core/log.hpp"

namespace game {

void start_load::reflect(engine::TypeBuilder<start_load>& t) {
    t.field("info_show", &start_load::info_show)
        .field("car", &start_load::car)
        .field("ambient", &start_load::ambient)
        .field("loading_info", &start_load::loading_info)
        .field("tip_message", &start_load::tip_message)
        .field("tips", &start_load::tips);
}

void start_load::start() {
    engine().time().targetFrameRate = kFrameRate;
    startRoutine(boot());
}

engine::Routine start_load::boot() {
    co_await engine::WaitForSeconds{kBootDelay};
    info_show = true;
    // The handle is kept in a member for menuLoad() to hand out.
    m_load = engine().loadSceneAsync("menu");
}

}  // namespace game
