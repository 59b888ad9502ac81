#pragma once
// The physics world of a running engine together with the scene components
// that take part in it. Components join when they become live (enabled on an
// active object) and leave when they stop being live or are destroyed; each
// joined component holds a share of this record, so the world outlives every
// body, collider and wheel made in it, whichever of the system and the
// components goes first.
//
// Used by the physics components and the PhysicsSystem only.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.hpp"

namespace engine {
class Component;
}

namespace engine::physics {

class ColliderComponent;
class RigidBodyComponent;
class WheelColliderComponent;

class PhysicsScene {
public:
    explicit PhysicsScene(const glm::vec3& gravity) : m_world(gravity) {}
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    PhysicsWorld& world() { return m_world; }
    const PhysicsWorld& world() const { return m_world; }

    /// Bodies are kept parents first (by depth in the hierarchy when they
    /// joined), so that nested bodies are written back outside in.
    void add(RigidBodyComponent& body, int depth);
    void remove(RigidBodyComponent& body);
    void add(ColliderComponent& collider);
    void remove(ColliderComponent& collider);
    void add(WheelColliderComponent& wheel);
    void remove(WheelColliderComponent& wheel);

    /// Before the world step: moved kinematic bodies, moved or resized
    /// colliders, wheel pivots and sizes, gravity switched off.
    void pushScene();
    /// After the world step: dynamic bodies' poses onto their transforms.
    void pullBodies();

    std::size_t bodyCount() const { return m_bodies.size(); }
    std::size_t colliderCount() const { return m_colliders.size(); }
    std::size_t wheelCount() const { return m_wheels.size(); }

private:
    // Declared first: destroyed last.
    PhysicsWorld m_world;
    struct BodyEntry {
        RigidBodyComponent* body;
        int depth;
    };
    std::vector<BodyEntry> m_bodies;
    // Unordered; each collider knows its index for removal in constant time
    // (a city has thousands, and a scene unload removes them all).
    std::vector<ColliderComponent*> m_colliders;
    std::vector<WheelColliderComponent*> m_wheels;
};

/// The physics of the engine that `component` is in: the scene of its
/// PhysicsSystem, or null without one (logged once per run: the components
/// then do nothing).
std::shared_ptr<PhysicsScene> physicsSceneFor(const Component& component);

}  // namespace engine::physics
