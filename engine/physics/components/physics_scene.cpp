/*
 * Keeps plain, non-owning pointers to the joined components and walks them before and after each
 * world step. A component must therefore be removed before it dies.
 */
#include "engine/physics/components/physics_scene.hpp"

#include <algorithm>
#include <cassert>

#include "engine/physics/components/collider_component.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "engine/physics/components/wheel_collider_component.hpp"

namespace engine::physics {

void PhysicsScene::add(RigidBodyComponent& body, int depth) {
    // upper_bound finds the first deeper entry, so equals keep their joining order: with depths 0,
    // 1, 1, 2, a new body of depth 1 goes in at index 3.
    const auto deeper = std::upper_bound(m_bodies.begin(), m_bodies.end(), depth,
                                         [](int d, const BodyEntry& entry) { return d < entry.depth; });
    m_bodies.insert(deeper, BodyEntry{&body, depth});
}

void PhysicsScene::remove(RigidBodyComponent& body) {
    std::erase_if(m_bodies, [&body](const BodyEntry& entry) { return entry.body == &body; });
}

void PhysicsScene::add(ColliderComponent& collider) {
    collider.m_sceneIndex = m_colliders.size();
    m_colliders.push_back(&collider);
}

void PhysicsScene::remove(ColliderComponent& collider) {
    const std::size_t index = collider.m_sceneIndex;
    assert(index < m_colliders.size() && m_colliders[index] == &collider);
    // The last collider fills the gap and learns its new index. If the leaving collider is itself
    // the last, both writes change nothing and pop_back drops it.
    m_colliders[index] = m_colliders.back();
    m_colliders[index]->m_sceneIndex = index;
    m_colliders.pop_back();
}

void PhysicsScene::add(WheelColliderComponent& wheel) { m_wheels.push_back(&wheel); }

void PhysicsScene::remove(WheelColliderComponent& wheel) { std::erase(m_wheels, &wheel); }

void PhysicsScene::pushScene() {
    for (const BodyEntry& entry : m_bodies) entry.body->pushPose();
    for (ColliderComponent* collider : m_colliders) collider->syncPlacement();
    for (WheelColliderComponent* wheel : m_wheels) wheel->syncPivot();
}

void PhysicsScene::pullBodies() {
    // Moving a parent's transform carries its children along, so a nested body has to be written
    // after the outer one.
    for (const BodyEntry& entry : m_bodies) entry.body->pullPose();
}

}  // namespace engine::physics
