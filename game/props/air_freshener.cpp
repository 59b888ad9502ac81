/*
 * Turns the car's change of velocity between frames into a rotation offset and eases the object
 * towards it. awake must run first: it finds the body and records the rest rotation and first
 * velocity that update works from.
 */
#include "game/props/air_freshener.hpp"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.hpp"

namespace game {
namespace {

constexpr float kMostSwing = 45.0f;  ///< degrees about each axis

}  // namespace

void CarAirFreshenerSwing::reflect(engine::TypeBuilder<CarAirFreshenerSwing>& t) {
    t.field("car", &CarAirFreshenerSwing::car)
        .field("swingIntensity", &CarAirFreshenerSwing::swingIntensity)
        .field("carRigidbody", &CarAirFreshenerSwing::carRigidbody)
        .field("startRotation", &CarAirFreshenerSwing::startRotation);
}

void CarAirFreshenerSwing::awake() {
    if (!car) {
        // The search starts at the parent, so a body on the freshener itself does not count.
        for (engine::GameObject* above = gameObject().parent(); above && !car; above = above->parent()) {
            if (above->getComponent<engine::physics::RigidBodyComponent>()) car = above;
        }
    }
    carRigidbody = car ? car->getComponent<engine::physics::RigidBodyComponent>() : nullptr;
    startRotation = transform().rotation();
    // Without this, a car already moving at 20 m/s would seem to have gained it all in the first
    // frame.
    if (carRigidbody) m_lastVelocity = carRigidbody->velocity();
}

engine::Vec3 CarAirFreshenerSwing::swingAngles(float speed, const engine::Vec3& acceleration, float intensity) {
    // At 10 m/s, 2 m/s² along x and intensity 1 give −20 degrees about x; 5 m/s² would give −50,
    // held at −45.
    return glm::clamp(-speed * acceleration * intensity, engine::Vec3(-kMostSwing), engine::Vec3(kMostSwing));
}

void CarAirFreshenerSwing::update(float dt) {
    if (!carRigidbody || dt <= 0.0f) return;
    const engine::Vec3 velocity = carRigidbody->velocity();
    const engine::Vec3 acceleration = (velocity - m_lastVelocity) / dt;
    m_lastVelocity = velocity;
    const engine::Quat target =
        startRotation * engine::quatFromEuler(swingAngles(glm::length(velocity), acceleration, swingIntensity));
    engine::Quat current = transform().rotation();
    // The shorter way round: q and −q are the same rotation.
    if (glm::dot(current, target) < 0.0f) current = -current;
    // glm::mix does not pick the shorter way itself, hence the sign flip above. The cap of 1 stops
    // a long frame from overshooting.
    transform().setRotation(glm::normalize(glm::mix(current, target, std::min(dt, 1.0f))));
}

}  // namespace game
