#pragma once
// Rigidbody: puts its object under the physics. While it is live (enabled on
// an active object, with a PhysicsSystem in the engine) it owns a rigid body
// at the object's pose; every collider and wheel collider at or below the
// object, up to the next Rigidbody down, is part of that body.
//
// Each physics step the system moves a kinematic body to its transform, and
// a dynamic body's transform to the body. Moving a dynamic body's transform
// from code teleports the body there (its velocity is kept).
//
// Values set before the body exists (from a scene file, or with no physics in
// the engine) are kept and given to the body when it is made. The body is
// made at the latest when it is first used: a behaviour that wakes before its
// Rigidbody (listed earlier on the object) can already use it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/components/scene_pose.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine::physics {

class ColliderComponent;
class PhysicsScene;
class WheelColliderComponent;

class RigidBodyComponent final : public Reflected<RigidBodyComponent, Behaviour> {
public:
    static constexpr const char* kTypeName = "Rigidbody";
    static void reflect(TypeBuilder<RigidBodyComponent>& t);

    RigidBodyComponent() = default;
    ~RigidBodyComponent() override;

    /// kg. Throws std::invalid_argument unless positive and finite.
    float mass() const;
    void setMass(float mass);
    /// 1/s, ≥ 0: each step loses drag × 0.02 of the velocity (all of it from
    /// drag 50 up). Throws std::invalid_argument for a negative value.
    float drag() const { return m_drag; }
    void setDrag(float drag);
    /// 1/s, ≥ 0, the same for the angular velocity.
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float angularDrag);
    /// Off: the world's gravity does not act on this body.
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool use) { m_useGravity = use; }
    /// A kinematic body follows its transform and pushes what it meets.
    bool isKinematic() const;
    void setIsKinematic(bool kinematic);

    /// m, in the object's axes (unscaled). Follows the colliders until set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& local);
    /// m, world.
    Vec3 worldCenterOfMass() const;
    /// kg·m², diagonal in the body's axes about the centre of mass.
    Vec3 inertiaTensor() const;

    /// m/s and rad/s, world axes.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& angularVelocity);
    /// m/s of the body's material at a world point.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    /// Forces act over the coming physics step; impulses and velocity changes
    /// at once. They do nothing while the body is not in the world.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Force and torque in the object's own axes.
    void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    /// The physics body; null while the component is not live or the engine
    /// has no PhysicsSystem.
    RigidBody* body() const;

    /// The live Rigidbody nearest at or above `object`, which the colliders
    /// and wheels of `object` are part of; null for none.
    static RigidBodyComponent* carrying(const GameObject& object);

    void onEnable() override { join(); }
    void onDisable() override;

private:
    friend class ColliderComponent;
    friend class PhysicsScene;
    friend class PhysicsSystem;
    friend class WheelColliderComponent;

    /// Makes the body (if live and not made yet) and takes in the colliders
    /// and wheels below that belong to it.
    void join();
    /// What becomes of the colliders and wheels when the body goes.
    enum class Parts {
        Rehome,        ///< each goes to an outer body, or stands static
        RehomeOthers,  ///< the same, except those on this object, which go with it
        Drop,          ///< they all leave the world
    };
    /// Lets the colliders and wheels go, then drops the body.
    void leave(Parts parts);
    /// Live and not leaving: colliders below may attach.
    bool takesParts() const { return !m_leaving && isActiveAndEnabled(); }
    void attach(ColliderComponent& collider) { m_colliders.push_back(&collider); }
    void detach(ColliderComponent& collider);
    void attach(WheelColliderComponent& wheel) { m_wheels.push_back(&wheel); }
    void detach(WheelColliderComponent& wheel);
    void applyDamping();
    /// Before the step: kinematic moves, teleports, gravity switched off.
    void pushPose();
    /// After the step: a dynamic body's pose onto the transform.
    void pullPose();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    std::optional<Vec3> m_centerOfMass;  // m, object axes, when set
    Vec3 m_velocity{0.0f};               // m/s, given to the body when it is made
    Vec3 m_angularVelocity{0.0f};        // rad/s

    std::shared_ptr<PhysicsScene> m_scene;
    std::unique_ptr<RigidBody> m_body;
    /// The transform's world pose as last given to or taken from the body.
    ScenePose m_syncedPose;
    std::uint64_t m_syncedStamp = 0;  // the transform's pose stamp at that time
    /// The body's pose last written to the transform; empty after a move by code.
    std::optional<Pose> m_pulledPose;
    std::vector<ColliderComponent*> m_colliders;
    std::vector<WheelColliderComponent*> m_wheels;
    bool m_leaving = false;
};

}  // namespace engine::physics
