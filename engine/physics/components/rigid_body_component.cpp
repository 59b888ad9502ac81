#include "engine/physics/components/rigid_body_component.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/components/collider_component.hpp"
#include "engine/physics/components/physics_codecs.hpp"
#include "engine/physics/components/physics_scene.hpp"
#include "engine/physics/components/wheel_collider_component.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine::physics {
namespace {

/// The body's damping (fraction of the velocity lost per second) for a drag
/// that takes drag × kFixedStep of the velocity each step.
float dampingFor(float drag) {
    // With a step of 0.02 s, drag 1 keeps 0.98 of the velocity per step, or about 0.364 over the
    // 50 steps of a second, so the damping is about 0.636. From drag 50 upwards nothing is kept
    // and the damping is 1; without the clamp, pow would get a negative base.
    const float keptPerStep = std::max(0.0f, 1.0f - drag * kFixedStep);
    return 1.0f - std::pow(keptPerStep, 1.0f / kFixedStep);
}

void requireDrag(float drag, const char* what) {
    // Written as a negated test so that NaN, which fails every comparison, is refused as well.
    // Zero is allowed.
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        throw std::invalid_argument(fmt::format("Rigidbody {} must not be negative, got {}", what, drag));
    }
}

/// A body at rest keeps its position to the bit, but its rotation wanders by
/// rounding from step to step (kept as a matrix, read back as a quaternion).
bool samePose(const Pose& a, const Pose& b) {
    return a.position == b.position && sameRotationBarRounding(a.rotation, b.rotation);
}

// Counts the parents, so an object at the root has depth 0.
int depthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

}  // namespace

void RigidBodyComponent::reflect(TypeBuilder<RigidBodyComponent>& t) {
    t.property("mass", &RigidBodyComponent::mass, &RigidBodyComponent::setMass)
        .property("drag", &RigidBodyComponent::drag, &RigidBodyComponent::setDrag)
        .property("angularDrag", &RigidBodyComponent::angularDrag, &RigidBodyComponent::setAngularDrag)
        .property("useGravity", &RigidBodyComponent::useGravity, &RigidBodyComponent::setUseGravity)
        .property("isKinematic", &RigidBodyComponent::isKinematic, &RigidBodyComponent::setIsKinematic)
        .property("centerOfMass", &RigidBodyComponent::centerOfMass, &RigidBodyComponent::setCenterOfMass)
        .property("worldCenterOfMass", &RigidBodyComponent::worldCenterOfMass)
        .property("inertiaTensor", &RigidBodyComponent::inertiaTensor)
        .property("velocity", &RigidBodyComponent::velocity, &RigidBodyComponent::setVelocity)
        .property("angularVelocity", &RigidBodyComponent::angularVelocity, &RigidBodyComponent::setAngularVelocity)
        .method("GetPointVelocity", &RigidBodyComponent::pointVelocity)
        .method("AddForce", &RigidBodyComponent::addForce)
        .method("AddForceAtPosition", &RigidBodyComponent::addForceAtPosition)
        .method("AddTorque", &RigidBodyComponent::addTorque)
        .method("AddRelativeForce", &RigidBodyComponent::addRelativeForce)
        .method("AddRelativeTorque", &RigidBodyComponent::addRelativeTorque);
}

// Does nothing if onDisable has already made the body leave. With Drop, no part is asked to join
// anything again.
RigidBodyComponent::~RigidBodyComponent() { leave(Parts::Drop); }

void RigidBodyComponent::onDisable() {
    // Told while still enabled on an active object only when the object is
    // being destroyed (or its scene unloaded): the parts on the object itself
    // go with it, and making them static colliders for a moment is waste.
    const bool objectGoing = enabled() && gameObject().activeInHierarchy();
    leave(objectGoing ? Parts::RehomeOthers : Parts::Rehome);
}

// --- joining and leaving ---------------------------------------------------

void RigidBodyComponent::join() {
    if (m_body || !takesParts()) return;
    std::shared_ptr<PhysicsScene> scene = physicsSceneFor(*this);
    if (!scene) return;
    m_syncedStamp = transform().poseStamp();
    m_syncedPose = worldPoseOf(transform());
    m_pulledPose.reset();
    m_body = std::make_unique<RigidBody>(scene->world(), m_mass, m_syncedPose.pose);
    m_scene = std::move(scene);
    applyDamping();
    m_body->setKinematic(m_isKinematic);
    if (m_centerOfMass) m_body->setCenterOfMass(*m_centerOfMass);
    if (!m_isKinematic) {
        m_body->setVelocity(m_velocity);
        m_body->setAngularVelocity(m_angularVelocity);
    }
    m_scene->add(*this, depthOf(gameObject()));

    // Parts below that are live already (or are woken after this one in the
    // same activation) belong to this body from now on.
    const auto belongsHere = [this](const Behaviour& part) {
        return part.isActiveAndEnabled() && carrying(part.gameObject()) == this;
    };
    for (ColliderComponent* collider : gameObject().getComponentsInChildren<ColliderComponent>()) {
        if (collider->m_body != this && belongsHere(*collider)) collider->rejoin();
    }
    for (WheelColliderComponent* wheel : gameObject().getComponentsInChildren<WheelColliderComponent>()) {
        if (wheel->m_body != this && belongsHere(*wheel)) wheel->rejoin();
    }
}

// Searches from the object itself upwards and returns the first body that takes parts. One that
// does not is passed over, so its colliders can fall to a body further up, or to none.
RigidBodyComponent* RigidBodyComponent::carrying(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (!component->type().isA(staticType())) continue;
            auto* body = static_cast<RigidBodyComponent*>(component.get());
            if (body->takesParts()) return body;
        }
    }
    return nullptr;
}

void RigidBodyComponent::leave(Parts parts) {
    if (!m_body) return;
    m_leaving = true;
    // Copies, because detach erases from the member lists while the parts leave, and because the
    // rehoming below still needs to know which parts there were.
    const std::vector<ColliderComponent*> colliders = m_colliders;
    const std::vector<WheelColliderComponent*> wheels = m_wheels;
    for (ColliderComponent* collider : colliders) collider->leave();
    for (WheelColliderComponent* wheel : wheels) wheel->leave();
    // Off the scene's list before the body is destroyed, so that the list holds no component
    // without a body.
    m_scene->remove(*this);
    m_body.reset();
    // A body that goes and comes back (deactivated, then activated) starts at rest.
    m_velocity = Vec3{0.0f};
    m_angularVelocity = Vec3{0.0f};
    // Rehome covers every part, RehomeOthers only those on objects other than this one, and Drop
    // none.
    const auto rehomes = [this, parts](const Behaviour& part) {
        return parts == Parts::Rehome || (parts == Parts::RehomeOthers && &part.gameObject() != &gameObject());
    };
    // Runs after the body is gone, so the parts settle without it: under another body or as static
    // colliders.
    for (ColliderComponent* collider : colliders) {
        if (rehomes(*collider)) collider->join(m_scene);
    }
    for (WheelColliderComponent* wheel : wheels) {
        if (rehomes(*wheel)) wheel->join();
    }
    // Let go last: the colliders above were handed this scene, and the body had to be destroyed
    // while its world was sure to exist.
    m_scene.reset();
    m_leaving = false;
}

void RigidBodyComponent::detach(ColliderComponent& collider) { std::erase(m_colliders, &collider); }

void RigidBodyComponent::detach(WheelColliderComponent& wheel) { std::erase(m_wheels, &wheel); }

RigidBody* RigidBodyComponent::body() const {
    // Made on first use: the body is logically there from the moment the
    // component is live, whichever callback runs first.
    if (!m_body) const_cast<RigidBodyComponent*>(this)->join();
    return m_body.get();
}

// --- the step ----------------------------------------------------------------

void RigidBodyComponent::pushPose() {
    const std::uint64_t stamp = transform().poseStamp();
    if (stamp != m_syncedStamp) {
        m_syncedStamp = stamp;
        const ScenePose now = worldPoseOf(transform());
        if (!(now == m_syncedPose)) {
            m_body->setPose(now.pose);
            m_syncedPose = now;
            m_pulledPose.reset();
        }
    }
    if (!m_useGravity && !m_body->isKinematic()) {
        m_body->addForce(-m_scene->world().gravity(), ForceMode::Acceleration);
    }
}

void RigidBodyComponent::pullPose() {
    if (m_body->isKinematic()) return;
    const Pose pose = m_body->pose();
    // A body at rest (asleep, a parked car) leaves its transform alone, so
    // that nothing below it has to be placed again.
    if (m_pulledPose && samePose(*m_pulledPose, pose)) return;
    m_pulledPose = pose;
    Transform& t = transform();
    t.setPosition(pose.position);
    t.setRotation(pose.rotation);
    // Read back rather than kept as written: under a parent the transform
    // stores a local pose, and only a change from what it reads now counts
    // as a move by code.
    m_syncedPose = worldPoseOf(t);
    m_syncedStamp = t.poseStamp();
}

// --- values --------------------------------------------------------------------

float RigidBodyComponent::mass() const { return m_body ? m_body->mass() : m_mass; }

void RigidBodyComponent::setMass(float mass) {
    // The negated comparison also refuses NaN.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        throw std::invalid_argument(fmt::format("Rigidbody mass must be positive, got {}", mass));
    }
    m_mass = mass;
    if (m_body) m_body->setMass(mass);
}

void RigidBodyComponent::setDrag(float drag) {
    requireDrag(drag, "drag");
    m_drag = drag;
    applyDamping();
}

void RigidBodyComponent::setAngularDrag(float angularDrag) {
    requireDrag(angularDrag, "angular drag");
    m_angularDrag = angularDrag;
    applyDamping();
}

// Harmless without a body, since join calls it again once there is one. Both drags are sent
// together, so either setter can use it.
void RigidBodyComponent::applyDamping() {
    if (m_body) m_body->setDamping(dampingFor(m_drag), dampingFor(m_angularDrag));
}

bool RigidBodyComponent::isKinematic() const { return m_body ? m_body->isKinematic() : m_isKinematic; }

void RigidBodyComponent::setIsKinematic(bool kinematic) {
    m_isKinematic = kinematic;
    if (m_body) m_body->setKinematic(kinematic);
}

Vec3 RigidBodyComponent::centerOfMass() const {
    // Goes through body(), which may join first, because a centre that was not set explicitly is
    // known only to the body. With no body at all the answer is the set value or zero.
    if (const RigidBody* b = body()) return b->centerOfMass();
    return m_centerOfMass.value_or(Vec3{0.0f});
}

void RigidBodyComponent::setCenterOfMass(const Vec3& local) {
    m_centerOfMass = local;
    if (m_body) m_body->setCenterOfMass(local);
}

Vec3 RigidBodyComponent::worldCenterOfMass() const {
    if (const RigidBody* b = body()) return b->worldCenterOfMass();
    return transform().position() + transform().rotation() * m_centerOfMass.value_or(Vec3{0.0f});
}

Vec3 RigidBodyComponent::inertiaTensor() const {
    const RigidBody* b = body();
    return b ? b->inertiaTensor() : Vec3{0.0f};
}

// Reads m_body directly, so asking does not create a body; until there is one, the field holds
// what join will pass on.
Vec3 RigidBodyComponent::velocity() const { return m_body ? m_body->velocity() : m_velocity; }

void RigidBodyComponent::setVelocity(const Vec3& velocity) {
    // Kept in the field for a later join, though leave resets it to zero.
    m_velocity = velocity;
    if (m_body) m_body->setVelocity(velocity);
}

Vec3 RigidBodyComponent::angularVelocity() const { return m_body ? m_body->angularVelocity() : m_angularVelocity; }

void RigidBodyComponent::setAngularVelocity(const Vec3& angularVelocity) {
    m_angularVelocity = angularVelocity;
    if (m_body) m_body->setAngularVelocity(angularVelocity);
}

Vec3 RigidBodyComponent::pointVelocity(const Vec3& worldPoint) const {
    const RigidBody* b = body();
    // Without a body the spin is left out, and every point is given the plain velocity.
    return b ? b->pointVelocity(worldPoint) : m_velocity;
}

void RigidBodyComponent::addForce(const Vec3& force, ForceMode mode) {
    // Using body() means that a force from a callback that runs before this component has joined
    // is not lost. If no body can be made, the force is dropped.
    if (RigidBody* b = body()) b->addForce(force, mode);
}

void RigidBodyComponent::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (RigidBody* b = body()) b->addForceAtPosition(force, worldPoint, mode);
}

void RigidBodyComponent::addTorque(const Vec3& torque, ForceMode mode) {
    if (RigidBody* b = body()) b->addTorque(torque, mode);
}

void RigidBodyComponent::addRelativeForce(const Vec3& force, ForceMode mode) {
    // Turns the force from the body's axes to the world's: with the body rotated 90° about Y, (0,
    // 0, 1) becomes (1, 0, 0). The rotation is the body's own, so a turn that code has just given
    // the transform counts only after the next pushPose.
    if (RigidBody* b = body()) b->addForce(b->rotation() * force, mode);
}

void RigidBodyComponent::addRelativeTorque(const Vec3& torque, ForceMode mode) {
    if (RigidBody* b = body()) b->addTorque(b->rotation() * torque, mode);
}

}  // namespace engine::physics
