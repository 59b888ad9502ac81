#pragma once
// `Camera_Move`: a free camera pushed about by the "Vertical" and
// "Horizontal" input axes along its own forward and right. It does not turn
// and goes through walls.

#include "engine/core/behaviour.hpp"

namespace game {

class Camera_Move : public engine::Reflected<Camera_Move, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Camera_Move";
    static void reflect(engine::TypeBuilder<Camera_Move>& t);

    float speed = 1.0f;  ///< m per physics step at full axis

    void fixedUpdate() override;
};

}  // namespace game
