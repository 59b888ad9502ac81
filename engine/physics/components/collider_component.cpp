/*
 * Puts a scene collider into the physics world and keeps it in step with its transform. Going live
 * runs join, which finds the carrying body or none, registers with the scene record and calls
 * build to make the physics collider; leave undoes this. After that, syncPlacement and
 * shapeChanged lead back to build when the pose, scale or sizes change. Trigger flag and layer are
 * kept in the component, so they outlast the physics collider and are applied again by build.
 */
#include "engine/physics/components/collider_component.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/components/physics_scene.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine::physics {

void ColliderComponent::reflect(TypeBuilder<ColliderComponent>& t) {
    t.property("isTrigger", &ColliderComponent::isTrigger, &ColliderComponent::setIsTrigger)
        .property("layer", &ColliderComponent::layer, &ColliderComponent::setLayer);
}

// The scene and the body hold raw pointers to this component, so it has to be taken out of both
// before its memory goes.
ColliderComponent::~ColliderComponent() { leave(); }

ColliderComponent* ColliderComponent::of(const Collider* collider) {
    // The cast relies on build having stored a ColliderComponent pointer; null user data comes
    // back as null.
    return collider ? static_cast<ColliderComponent*>(collider->userData()) : nullptr;
}

void ColliderComponent::setIsTrigger(bool trigger) {
    m_isTrigger = trigger;
    if (m_collider) m_collider->setTrigger(trigger);
}

void ColliderComponent::setLayer(int layer) {
    // Checked before anything is stored: -1 or kLayerCount throws and the old layer stays.
    if (layer < 0 || layer >= kLayerCount) {
        throw std::invalid_argument(fmt::format("collider layer must be within 0..{}, got {}", kLayerCount - 1, layer));
    }
    m_layer = layer;
    if (m_collider) m_collider->setLayer(layer);
}

// --- joining and leaving ---------------------------------------------------

void ColliderComponent::join(std::shared_ptr<PhysicsScene> scene) {
    if (m_scene || !isActiveAndEnabled()) return;
    // Calling body() may create the body, whose own join calls rejoin on this collider and so runs
    // this function again, nested.
    RigidBodyComponent* body = RigidBodyComponent::carrying(gameObject());
    // A body made just now takes in its live colliders, this one included.
    if (body && !body->body()) return;
    // Set by that nested call; going on would register the collider twice.
    if (m_scene) return;
    if (!scene) scene = physicsSceneFor(*this);
    if (!scene) return;
    m_scene = std::move(scene);
    m_body = body;
    if (m_body) m_body->attach(*this);
    m_scene->add(*this);
    // Comes last because build reads both m_scene and m_body.
    build(currentPlacement());
}

void ColliderComponent::leave() {
    if (!m_scene) return;
    // The physics collider goes first, while its body and world still exist; the share released at
    // the end may be the world's last.
    m_collider.reset();
    if (m_body) m_body->detach(*this);
    m_body = nullptr;
    m_scene->remove(*this);
    m_scene.reset();
}

void ColliderComponent::rejoin() {
    leave();
    join();
}

// --- placement -----------------------------------------------------------------

ScenePose ColliderComponent::currentPlacement() const {
    if (m_body) return poseInBody(transform(), m_body->transform(), shapeCenter());
    return poseRelativeTo(transform(), nullptr, shapeCenter());
}

void ColliderComponent::syncPlacement() {
    // Most colliders are static scenery that never moves: one comparison
    // passes them by, and the collider in the world is left untouched.
    const std::uint64_t stamp = transform().poseStamp();
    if (stamp == m_placementStamp) return;
    m_placementStamp = stamp;
    const ScenePose now = currentPlacement();
    // A new stamp can still give an equal placement, for instance when the object moved together
    // with its body.
    if (now == m_placement) return;
    if (m_collider && now.scale == m_placement.scale) {
        m_collider->setPose(now.pose);
        m_placement = now;
        return;
    }
    // Also reached on a mere move while there is no collider, so an unusable shape is tried again
    // then.
    build(now);
}

void ColliderComponent::shapeChanged() {
    if (m_scene) build(currentPlacement());
}

void ColliderComponent::build(const ScenePose& placement) {
    // Recorded before the shape is tried, so a failed build is not repeated every step for an
    // unchanged transform.
    m_placement = placement;
    m_placementStamp = transform().poseStamp();
    if (!hasShape()) {
        m_collider.reset();
        return;
    }
    if (m_body && !canBePartOfBody()) {
        m_collider.reset();
        report(fmt::format("a {} cannot be part of the Rigidbody on {}; it takes no part",
                           type().name, m_body->gameObject().path()));
        return;
    }
    try {
        ColliderShape shape = shapeAt(placement.scale);
        if (std::string problem = shapeProblem(shape); !problem.empty()) {
            m_collider.reset();
            report(problem + "; it takes no part until its size or scale changes");
            return;
        }
        // An existing collider is altered in place, so pointers to it stay valid. Its owner cannot
        // have changed, since leave destroys the collider before m_body is cleared.
        if (m_collider) {
            m_collider->setShape(std::move(shape));
            m_collider->setPose(placement.pose);
        } else if (m_body) {
            m_collider = std::make_unique<Collider>(*m_body->body(), std::move(shape), placement.pose);
        } else {
            m_collider = std::make_unique<Collider>(m_scene->world(), std::move(shape), placement.pose);
        }
    } catch (const std::invalid_argument& e) {
        m_collider.reset();
        report(std::string(e.what()) + "; it takes no part until its size or scale changes");
        return;
    }
    // Forgotten on success, so the same problem is logged again if it returns later.
    m_reportedProblem.clear();
    m_collider->setTrigger(m_isTrigger);
    m_collider->setLayer(m_layer);
    m_collider->setUserData(this);
}

void ColliderComponent::report(const std::string& problem) {
    // Only the latest message is remembered, so a different problem in between lets an earlier one
    // be logged again.
    if (problem == m_reportedProblem) return;
    m_reportedProblem = problem;
    log::error("{} on {}: {}", type().name, gameObject().path(), problem);
}

}  // namespace engine::physics
