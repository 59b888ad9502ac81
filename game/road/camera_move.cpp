/*
 * Shifts its object each physics step by the two input axes, along the object's own directions.
 */
#include "game/road/camera_move.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/input.hpp"
#include "engine/core/transform.hpp"

namespace game {

void Camera_Move::reflect(engine::TypeBuilder<Camera_Move>& t) { t.field("speed", &Camera_Move::speed); }

void Camera_Move::fixedUpdate() {
    const engine::Input& input = engine().input();
    engine::Transform& self = transform();
    // The axes are summed without normalising, so full deflection on both moves about 1.41 times
    // `speed`.
    const engine::Vec3 move =
        self.forward() * (speed * input.getAxis("Vertical")) + self.right() * (speed * input.getAxis("Horizontal"));
    self.setPosition(self.position() + move);
}

}  // namespace game
