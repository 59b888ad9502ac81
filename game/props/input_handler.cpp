/*
 * Backs the named control getters. Each getter passes its axis name from `c` to axis(), which asks
 * the engine's input at the moment of the call, so nothing is cached here.
 */
#include "game/props/input_handler.hpp"

#include "engine/core/engine.hpp"

namespace game {

// Each string repeats its method's exact spelling, such as the small l in getleftClick.
void inputHandler::reflect(engine::TypeBuilder<inputHandler>& t) {
    t.method("canMove", &inputHandler::canMove)
        .method("getHorizontal", &inputHandler::getHorizontal)
        .method("getVertical", &inputHandler::getVertical)
        .method("getleftClick", &inputHandler::getleftClick)
        .method("getRightClick", &inputHandler::getRightClick)
        .method("getMouseX", &inputHandler::getMouseX)
        .method("getMouseY", &inputHandler::getMouseY)
        .method("getJump", &inputHandler::getJump)
        .method("getReload", &inputHandler::getReload)
        .method("getCrouch", &inputHandler::getCrouch)
        .method("getLeftShift", &inputHandler::getLeftShift);
}

float inputHandler::axis(const std::string& name) const { return engine().input().getAxis(name); }

}  // namespace game
