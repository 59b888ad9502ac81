#pragma once
// Collider: the base of the collider components (box, sphere, capsule, mesh).
// While live (enabled on an active object) a collider is part of the nearest
// live Rigidbody at or above its object, placed at its pose relative to that
// body's object, or, without one, a static collider at its world pose. Its
// sizes are multiplied by its object's world (lossy) scale.
//
// Before each physics step the system refreshes every collider's pose and
// size from the transforms: static colliders may be moved by code. A collider
// whose shape cannot be used (a zero scale, a mesh on a body) is logged once
// and left out until its size or scale changes.
//
// Moving a collider's object under another body with setParent at run time
// takes effect when the collider is next enabled or activated.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_shape.hpp"
#include "engine/physics/components/scene_pose.hpp"

namespace engine::physics {

class PhysicsScene;
class RigidBodyComponent;

class ColliderComponent : public Reflected<ColliderComponent, Behaviour> {
public:
    static constexpr const char* kTypeName = "Collider";
    static void reflect(TypeBuilder<ColliderComponent>& t);

    ColliderComponent() = default;
    ~ColliderComponent() override;

    /// A trigger reports what enters it (onTriggerEnter) and stops nothing.
    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool trigger);
    /// 0..31, for ray cast filters. Throws std::invalid_argument outside.
    int layer() const { return m_layer; }
    void setLayer(int layer);

    /// The Rigidbody this collider is part of; null when static or not live.
    RigidBodyComponent* attachedRigidbody() const { return m_body; }
    /// The physics collider; null when not live, without a PhysicsSystem, or
    /// while its shape cannot be used.
    Collider* collider() const { return m_collider.get(); }

    void onEnable() override { join(); }
    void onDisable() override { leave(); }

    /// The component behind a physics collider made by a collider component.
    static ColliderComponent* of(const Collider* collider);

protected:
    /// The shape with its sizes multiplied by the object's world scale
    /// (signed: a mesh is mirrored by a negative scale, primitives are not).
    virtual ColliderShape shapeAt(const Vec3& scale) const = 0;
    /// False while there is nothing to build (a mesh collider without a mesh):
    /// the collider then takes no part, and that is not a fault.
    virtual bool hasShape() const { return true; }
    /// m, in the object's own (scaled) axes: where the shape's centre sits.
    virtual Vec3 shapeCenter() const { return Vec3{0.0f}; }
    /// Triangle meshes stand on their own only.
    virtual bool canBePartOfBody() const { return true; }
    /// A size or the centre changed: rebuilt at once when in the world.
    void shapeChanged();

private:
    friend class PhysicsScene;
    friend class PhysicsSystem;
    friend class RigidBodyComponent;

    /// `scene`: the physics to join when already known (a body handing its
    /// colliders on), else found through the engine.
    void join(std::shared_ptr<PhysicsScene> scene = nullptr);
    void leave();
    /// Leaves and joins again, to go to a body that has just become live.
    void rejoin();
    /// Before each step: new pose or size from the transforms.
    void syncPlacement();
    ScenePose currentPlacement() const;
    /// Makes or remakes the physics collider for this placement.
    void build(const ScenePose& placement);
    void report(const std::string& problem);

    bool m_isTrigger = false;
    int m_layer = 0;

    std::shared_ptr<PhysicsScene> m_scene;
    RigidBodyComponent* m_body = nullptr;
    std::unique_ptr<Collider> m_collider;
    /// Pose in the body's axes (or world) and scale last built for.
    ScenePose m_placement;
    /// The transform's pose stamp when the placement was last taken.
    std::uint64_t m_placementStamp = 0;
    std::string m_reportedProblem;
    std::size_t m_sceneIndex = 0;  // position in the PhysicsScene's list
};

}  // namespace engine::physics
