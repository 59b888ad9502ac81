#pragma once
// The physics system: owns the engine's physics world and steps it once per
// physics step of the frame loop, after every behaviour's fixedUpdate:
//
//   fixedStep:
//     1. moved kinematic bodies and static colliders go to their transforms;
//        dynamic bodies whose transform code moved are teleported there;
//        collider sizes and wheel pivots follow their objects
//     2. the world step: every wheel's suspension and tyres, then 0.02 s
//     3. each dynamic body's pose onto its object's transform
//     4. the step's contact starts reach onCollisionEnter, its trigger
//        entries onTriggerEnter, on the behaviours of both colliders' objects
//        and of their bodies' objects
//
// The scene components (Rigidbody, the colliders, WheelCollider) find the
// system through their engine (physicsOf). An engine without a PhysicsSystem
// runs its scenes all the same; the components then do nothing, and one
// warning says so.
//
// The application makes one system per engine, adds it with addSystem, and
// may destroy it before or after the engine: the world lives on until the
// last component made in it is gone.

#include <memory>
#include <optional>

#include "engine/core/engine_system.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine {
class Engine;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace engine::physics {

class ColliderComponent;
class PhysicsScene;
class PhysicsWorld;
class RigidBodyComponent;

struct SceneRaycastHit {
    /// Null only for colliders made on the world directly, not by a component.
    ColliderComponent* collider = nullptr;
    /// The body the collider is part of; null for a static collider.
    RigidBodyComponent* rigidbody = nullptr;
    /// The body's object when the collider is part of a body, else the collider's.
    GameObject* object = nullptr;
    Vec3 point{0.0f};   ///< m, world
    Vec3 normal{0.0f};  ///< unit, facing the ray's origin
    float distance = 0.0f;  ///< m from the origin
};

struct SceneRaycastOptions {
    LayerMask layers = kAllLayers;               ///< only colliders on these layers are hit
    bool hitTriggers = false;                    ///< triggers are skipped unless set
    const RigidBodyComponent* ignore = nullptr;  ///< this body's colliders are not hit (a car's own)
};

class PhysicsSystem final : public EngineSystem {
public:
    /// Takes in the physics components already live in the engine's scenes.
    /// Throws std::logic_error if the engine already has a PhysicsSystem.
    explicit PhysicsSystem(Engine& engine, const Vec3& gravity = kDefaultGravity);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// Adds Rigidbody, Collider, BoxCollider, SphereCollider, CapsuleCollider,
    /// MeshCollider and WheelCollider to the registry.
    static void registerTypes(TypeRegistry& types);

    /// The world itself. Its colliders' user data belongs to the collider
    /// components: colliders made on it directly must leave it null.
    PhysicsWorld& world();
    const PhysicsWorld& world() const;
    Vec3 gravity() const;  ///< m/s²
    void setGravity(const Vec3& gravity);

    /// Closest hit along the ray within `maxDistance` (m), against the
    /// colliders as the last physics step placed them (and any that joined
    /// since). `direction` need not be unit length.
    std::optional<SceneRaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           const SceneRaycastOptions& options = {}) const;

    void fixedStep(Engine& engine) override;

    /// Shared with every component made in this system's world.
    const std::shared_ptr<PhysicsScene>& scene() const { return m_scene; }

private:
    std::shared_ptr<PhysicsScene> m_scene;
};

/// The engine's PhysicsSystem; null when it has none.
PhysicsSystem* physicsOf(const Engine& engine);

}  // namespace engine::physics
