#include "game/props/fly_cam.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace game {
namespace {

constexpr float kTurnShare = 0.1f;  // of the way to the target orientation, per frame
constexpr float kSpeedUp = 40.0f;   // acceleration × this per second
constexpr float kSlowDown = 20.0f;

/// n × |n|: the sign kept, small offsets made smaller.
float signedSquare(float n) { return n * std::abs(n); }

}  // namespace

void FlyCam::reflect(engine::TypeBuilder<FlyCam>& t) {
    t.field("speed", &FlyCam::speed)
        .field("sensitivity", &FlyCam::sensitivity)
        .field("inverted", &FlyCam::inverted)
        .field("acceleration", &FlyCam::acceleration)
        .field("actSpeed", &FlyCam::actSpeed)
        .field("lastDir", &FlyCam::lastDir);
}

void FlyCam::awake() {
    engine::Input& input = engine().input();
    input.setCursorVisible(false);
    input.warpPointer(input.screenSize() * 0.5f);
}

// The pointer comes back when the camera goes, so that menus can be used again.
void FlyCam::onDestroy() { engine().input().setCursorVisible(true); }

void FlyCam::steer() {
    const engine::Input& input = engine().input();
    const engine::Vec2 screen = input.screenSize();
    // A stick pushed all the way turns as the pointer does at the screen's edge.
    const float nx = signedSquare(std::clamp(input.mousePosition().x / screen.x - 0.5f + input.getAxis("Look X") * 0.5f, -0.5f, 0.5f));
    const float ny = signedSquare(std::clamp(input.mousePosition().y / screen.y - 0.5f + input.getAxis("Look Y") * 0.5f, -0.5f, 0.5f));
    engine::Transform& rig = gameObject().transform();
    const engine::Vec3 euler = rig.eulerAngles();
    const float pitch = euler.x + sensitivity * (inverted ? ny : -ny) * 0.5f;
    const float yaw = euler.y + sensitivity * nx;
    rig.setRotation(glm::slerp(rig.rotation(), engine::quatFromEuler({pitch, yaw, 0.0f}), kTurnShare));
}

engine::Vec3 FlyCam::keyDirection() const {
    const engine::Input& input = engine().input();
    // The raw axes: W/S and D/A as keys (pressed together they cancel), the arrows, a pad's triggers and stick.
    engine::Vec3 direction{input.getAxisRaw("Horizontal"), 0.0f, input.getAxisRaw("Vertical")};
    if (input.getKey(engine::Key::R) || input.getKey(engine::Key::LeftShift)) direction.y += 0.5f;
    if (input.getKey(engine::Key::F) || input.getKey(engine::Key::LeftControl)) direction.y -= 0.5f;
    return glm::length(direction) > 1e-5f ? glm::normalize(direction) : engine::Vec3{0.0f};
}

void FlyCam::update(float) {
    const float dt = engine().time().unscaledDeltaTime;
    steer();
    speed += engine().input().getAxis("Mouse ScrollWheel");
    const engine::Vec3 direction = keyDirection();
    if (glm::length(direction) > 0.001f) {
        actSpeed = actSpeed < 1.0f ? actSpeed + acceleration * dt * kSpeedUp : 1.0f;
        lastDir = direction;
    } else {
        actSpeed = actSpeed > 0.0f ? actSpeed - acceleration * dt * kSlowDown : 0.0f;
    }
    gameObject().transform().translate(lastDir * actSpeed * speed * dt);
}

}  // namespace game
