#pragma once
// A body moved by the physics: mass, velocities, forces, centre of mass and
// the kinematic switch. Its shape is the set of colliders attached to it.
//
// Pose and centre of mass: the body's position is its origin (the scene
// object's pivot), not its centre of mass. The centre of mass is a point in
// the body's own axes; it follows the colliders (volume-weighted) until it is
// set explicitly.

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_types.hpp"

namespace engine::physics {

class Collider;
class PhysicsWorld;
class WheelCollider;
struct ImplAccess;

class RigidBody {
public:
    /// Throws std::invalid_argument unless mass is positive and finite.
    RigidBody(PhysicsWorld& world, float mass, const Pose& pose = {});
    /// Colliders and wheels still attached stay alive but leave the world.
    ~RigidBody();
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;

    float mass() const;  ///< kg
    /// Throws std::invalid_argument unless mass is positive and finite.
    void setMass(float mass);

    Pose pose() const;
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Moves the body at once. A dynamic body keeps its velocity; a kinematic
    /// body takes the velocity of the move over the next step, so that it
    /// pushes what it moves into.
    void setPose(const Pose& pose);
    void setPosition(const glm::vec3& position);
    void setRotation(const glm::quat& rotation);

    glm::vec3 velocity() const;         ///< m/s of the centre of mass, world axes.
    glm::vec3 angularVelocity() const;  ///< rad/s, world axes.
    void setVelocity(const glm::vec3& velocity);
    void setAngularVelocity(const glm::vec3& angularVelocity);
    /// m/s of the body's material at a world point.
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;
    /// kg: the mass an impulse at a world point along a unit direction meets,
    /// turning included (1 / (1/m + (r×d)·I⁻¹·(r×d))). Infinite when kinematic.
    float effectiveMass(const glm::vec3& worldPoint, const glm::vec3& direction) const;

    /// At the centre of mass. Ignored on a kinematic body.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// At a world point: adds the torque about the centre of mass as well.
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    /// World axes. Impulse mode is an angular impulse (N·m·s).
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// m, in the body's axes relative to its origin.
    glm::vec3 centerOfMass() const;
    /// Fixes the centre of mass here from now on; the pose and the motion of
    /// the body are unchanged by the move.
    void setCenterOfMass(const glm::vec3& localPoint);
    glm::vec3 worldCenterOfMass() const;
    /// kg·m², diagonal in the body's axes about the centre of mass, from the
    /// colliders (zero without solid colliders: the body does not rotate).
    glm::vec3 inertiaTensor() const;

    /// A kinematic body ignores forces and gravity and goes where setPose puts
    /// it. Switching back to dynamic starts it at rest.
    void setKinematic(bool kinematic);
    bool isKinematic() const;

    /// A resting body may sleep (stop being simulated until touched, pushed or
    /// moved) unless this is off. A body on wheels sleeps only when its
    /// wheels have stopped turning too; while it sleeps its wheels cast no
    /// rays and keep their last contact, and a change to a wheel (torque,
    /// brake, steering, pivot, settings), to the ground under one or to the
    /// body it stands on wakes it.
    void setSleepingAllowed(bool allowed);
    bool sleepingAllowed() const;
    bool isSleeping() const;

    /// Fraction of the velocity lost per second (0..1), linear and angular.
    void setDamping(float linear, float angular);
    float linearDamping() const;
    float angularDamping() const;

    PhysicsWorld& world() const;

    struct Impl;

private:
    friend struct ImplAccess;
    friend class WheelCollider;
    // Wheels are told when the body goes away.
    void addWheel(WheelCollider* wheel);
    void removeWheel(WheelCollider* wheel);
    void wake();
    /// A force at a world point that leaves the rest timer alone.
    void applyWheelForce(const glm::vec3& force, const glm::vec3& worldPoint);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::physics
