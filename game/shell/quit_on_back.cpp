/*
 * Polls Escape on each update and asks the engine to quit.
 */
#include "game/shell/quit_on_back.hpp"

#include "engine/core/engine.hpp"

namespace game {

void QuitOnBack::update(float) {
    if (engine().input().getKeyDown(engine::Key::Escape)) engine().quit();
}

}  // namespace game
