#include "game/props/fly_cam.hpp"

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

void FlyCam::awake() { engine().input().setCursorVisible(false); }

// The pointer comes back when the camera goes, so that menus can be used again.
void FlyCam::onDestroy() { engine().input().setCursorVisible(true); }

void FlyCam::steer() {
    const engine::Input& input = engine().input();
    const engine::Vec2 screen = input.screenSize();
    const float nx = signedSquare(input.mousePosition().x / screen.x - 0.5f);
    const float ny = signedSquare(input.mousePosition().y / screen.y - 0.5f);
    engine::Transform& rig = gameObject().transform();
    const engine::Vec3 euler = rig.eulerAngles();
    const float pitch = euler.x + sensitivity * (inverted ? ny : -ny) * 0.5f;
    const float yaw = euler.y + sensitivity * nx;
    rig.setRotation(glm::slerp(rig.rotation(), engine::quatFromEuler({pitch, yaw, 0.0f}), kTurnShare));
}

engine::Vec3 FlyCam::keyDirection() const {
    const engine::Input& input = engine().input();
    engine::Vec3 direction{0.0f};
    if (input.getKey(engine::Key::W)) direction.z += 1.0f;
    if (input.getKey(engine::Key::S)) direction.z -= 1.0f;
    if (input.getKey(engine::Key::D)) direction.x += 1.0f;
    if (input.getKey(engine::Key::A)) direction.x -= 1.0f;
    if (input.getKey(engine::Key::R)) direction.y += 0.5f;
    if (input.getKey(engine::Key::F)) direction.y -= 0.5f;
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
