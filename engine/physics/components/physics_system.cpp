/*
 * Links an engine to its physics scene and drives that scene one fixed step at a time. A table of
 * engine and system pairs lets components reach the scene through physicsSceneFor, so the
 * constructor enters itself there before it asks live components to join. From then on each step
 * pushes transforms into the world, advances it, pulls the results back and reports contacts.
 * Raycasts go to the same world, and their hits are translated from world colliders to scene
 * components.
 */
#include "engine/physics/components/physics_system.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/components/box_collider_component.hpp"
#include "engine/physics/components/capsule_collider_component.hpp"
#include "engine/physics/components/contact_dispatch.hpp"
#include "engine/physics/components/mesh_collider_component.hpp"
#include "engine/physics/components/physics_scene.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "engine/physics/components/sphere_collider_component.hpp"
#include "engine/physics/components/wheel_collider_component.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::physics {
namespace {

// Which engine has which system. The engine keeps its systems to itself, so
// the components find theirs here. Engines run on one thread.
std::vector<std::pair<const Engine*, PhysicsSystem*>>& systems() {
    // A local static is built on first use, so the table is ready however early a caller asks for
    // it.
    static std::vector<std::pair<const Engine*, PhysicsSystem*>> table;
    return table;
}

}  // namespace

PhysicsSystem* physicsOf(const Engine& engine) {
    for (const auto& [owner, system] : systems()) {
        if (owner == &engine) return system;
    }
    return nullptr;
}

std::shared_ptr<PhysicsScene> physicsSceneFor(const Component& component) {
    if (PhysicsSystem* system = physicsOf(component.engine())) return system->scene();
    // One flag for the whole process: with several engines that lack a system, only the first
    // component to ask is named.
    static bool warned = false;
    if (!warned) {
        warned = true;
        log::warning("{} has a {} but the engine has no PhysicsSystem: physics components do nothing "
                     "(said once per run)",
                     component.gameObject().path(), component.type().name);
    }
    return nullptr;
}

PhysicsSystem::PhysicsSystem(Engine& engine, const Vec3& gravity)
    : m_scene(std::make_shared<PhysicsScene>(gravity)) {
    // Checked before the table is touched: a destructor does not run for an object whose
    // constructor threw, so an entry made earlier would stay behind.
    if (physicsOf(engine)) throw std::logic_error("this engine already has a PhysicsSystem");
    // Has to come before the loops below, because a body's join finds its scene through this
    // entry.
    systems().emplace_back(&engine, this);
    // Components that went live before the system existed join now, bodies
    // first (they take in their colliders and wheels).
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        scene->forEach([](GameObject& object) {
            for (const auto& component : object.components()) {
                if (component->type().isA(RigidBodyComponent::staticType())) {
                    static_cast<RigidBodyComponent*>(component.get())->join();
                }
            }
        });
    }
    // The second pass reaches the colliders and wheels that no body took in, such as static ones.
    // It also calls join on those a body has just taken in, so their join has to accept a repeated
    // call.
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        scene->forEach([](GameObject& object) {
            for (const auto& component : object.components()) {
                if (component->type().isA(ColliderComponent::staticType())) {
                    static_cast<ColliderComponent*>(component.get())->join();
                } else if (component->type().isA(WheelColliderComponent::staticType())) {
                    static_cast<WheelColliderComponent*>(component.get())->join();
                }
            }
        });
    }
}

PhysicsSystem::~PhysicsSystem() {
    // Searches by system rather than by engine, and compares addresses only, so it works when the
    // engine is already gone.
    std::erase_if(systems(), [this](const auto& entry) { return entry.second == this; });
}

void PhysicsSystem::registerTypes(TypeRegistry& types) {
    types.add<RigidBodyComponent>();
    types.add<ColliderComponent>();
    types.add<BoxColliderComponent>();
    types.add<SphereColliderComponent>();
    types.add<CapsuleColliderComponent>();
    types.add<MeshColliderComponent>();
    types.add<WheelColliderComponent>();
}

PhysicsWorld& PhysicsSystem::world() { return m_scene->world(); }

const PhysicsWorld& PhysicsSystem::world() const { return m_scene->world(); }

Vec3 PhysicsSystem::gravity() const { return m_scene->world().gravity(); }

void PhysicsSystem::setGravity(const Vec3& gravity) { m_scene->world().setGravity(gravity); }

void PhysicsSystem::fixedStep(Engine&) {
    m_scene->pushScene();
    m_scene->world().step();
    m_scene->pullBodies();
    // Reports go out last, so a collision callback reads transforms that already show the result
    // of this step.
    dispatchReports(m_scene->world());
}

std::optional<SceneRaycastHit> PhysicsSystem::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                      const SceneRaycastOptions& options) const {
    RaycastFilter filter;
    filter.layers = options.layers;
    filter.hitTriggers = options.hitTriggers;
    // body() may make the ignored body on the spot if it has not joined yet. If it still returns
    // null, nothing is ignored.
    filter.ignoreBody = options.ignore ? options.ignore->body() : nullptr;
    const std::optional<RaycastHit> hit = m_scene->world().raycast(origin, direction, maxDistance, filter);
    if (!hit) return std::nullopt;
    SceneRaycastHit result;
    result.collider = ColliderComponent::of(hit->collider);
    result.rigidbody = result.collider ? result.collider->attachedRigidbody() : nullptr;
    if (result.rigidbody) {
        // The body's object wins over the collider's: a ray that hits a door collider on a child
        // of a car with a Rigidbody returns the car, while result.collider still leads to the
        // door.
        result.object = &result.rigidbody->gameObject();
    } else if (result.collider) {
        result.object = &result.collider->gameObject();
    }
    result.point = hit->point;
    result.normal = hit->normal;
    result.distance = hit->distance;
    return result;
}

}  // namespace engine::physics
