#pragma once
// `inputHandler`: first-person style controls as named getters (move, look,
// fire, jump, reload, crouch, run), so that a controller reads them without
// knowing the input axes' names; those live in `inputConstants`. Each getter
// returns the axis's current value as the engine's input defines it
// (engine/core/input.hpp); the handler does nothing on its own.

#include <string>

#include "engine/core/behaviour.hpp"

namespace game {

/// The names of the input axes behind each control.
struct inputConstants {
    std::string horizontal = "Horizontal";
    std::string vertical = "Vertical";
    std::string leftClick = "Fire1";
    std::string rightClick = "Fire2";
    std::string jump = "Jump";
    std::string mouseY = "Mouse Y";
    std::string mouseX = "Mouse X";
    std::string reload = "Reload";
    std::string crouch = "Crouch";
    std::string leftShift = "LShift";
};

class inputHandler : public engine::Reflected<inputHandler, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "inputHandler";
    static void reflect(engine::TypeBuilder<inputHandler>& t);

    inputConstants c;

    bool canMove() const { return true; }
    float getHorizontal() const { return axis(c.horizontal); }
    float getVertical() const { return axis(c.vertical); }
    float getleftClick() const { return axis(c.leftClick); }
    float getRightClick() const { return axis(c.rightClick); }
    float getMouseX() const { return axis(c.mouseX); }
    float getMouseY() const { return axis(c.mouseY); }
    float getJump() const { return axis(c.jump); }
    float getReload() const { return axis(c.reload); }
    float getCrouch() const { return axis(c.crouch); }
    float getLeftShift() const { return axis(c.leftShift); }

private:
    float axis(const std::string& name) const;
};

}  // namespace game
