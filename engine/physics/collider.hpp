#pragma once
// A shape that takes part in collisions and queries. A collider either stands
// on its own in the world (static level geometry, trigger zones) or is
// attached to a rigid body at a pose in the body's axes; a body with several
// colliders is one compound body.

#include <memory>

#include "engine/physics/collider_shape.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine::physics {

class PhysicsWorld;
class RigidBody;
struct ImplAccess;

class Collider {
public:
    /// A static collider at a world pose. Throws std::invalid_argument for an
    /// unusable shape (see shapeProblem).
    Collider(PhysicsWorld& world, ColliderShape shape, const Pose& worldPose = {});
    /// Part of `body`, at a pose in the body's axes. Throws
    /// std::invalid_argument for an unusable shape or a mesh.
    Collider(RigidBody& body, ColliderShape shape, const Pose& localPose = {});
    ~Collider();
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    const ColliderShape& shape() const;
    /// Same rules as the constructor.
    void setShape(ColliderShape shape);

    /// The body this collider belongs to; null for a static collider or once
    /// its body was destroyed (the collider then takes no part any more).
    RigidBody* body() const;

    /// World pose for a static collider, pose in the body's axes otherwise.
    Pose pose() const;
    void setPose(const Pose& pose);
    Pose worldPose() const;

    /// A disabled collider takes no part in collisions, queries or reports,
    /// and adds nothing to its body's mass distribution.
    void setEnabled(bool enabled);
    bool enabled() const;

    /// A trigger reports overlaps but does not collide or carry mass.
    void setTrigger(bool trigger);
    bool isTrigger() const;

    /// 0..31, used by query filters only.
    void setLayer(int layer);
    int layer() const;

    /// Free for the owner: the scene layer maps reports back to its objects.
    void setUserData(void* userData) { m_userData = userData; }
    void* userData() const { return m_userData; }

    struct Impl;

private:
    friend struct ImplAccess;
    std::unique_ptr<Impl> m_impl;
    void* m_userData = nullptr;
};

}  // namespace engine::physics
