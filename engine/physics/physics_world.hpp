#pragma once
// The one dynamics world of a running game: gravity, the fixed step, ray
// casts and the contact and trigger reports of the last step.
//
// Bodies, colliders and wheels are created against a world and remove
// themselves when destroyed; the world must outlive all of them.

#include <array>
#include <memory>
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "engine/physics/physics_types.hpp"

namespace engine::physics {

class Collider;
class RigidBody;
class WheelCollider;
struct ImplAccess;

struct RaycastHit {
    Collider* collider = nullptr;  ///< The collider hit (never null in a hit).
    glm::vec3 point{0.0f};         ///< World position of the hit.
    glm::vec3 normal{0.0f};        ///< Unit surface normal at the hit, facing the ray's origin.
    float distance = 0.0f;         ///< m from the ray's origin.
};

struct RaycastFilter {
    LayerMask layers = kAllLayers;         ///< Only colliders on these layers are hit.
    const RigidBody* ignoreBody = nullptr; ///< The colliders of this body are not hit (a car's own wheels).
    bool hitTriggers = false;              ///< Trigger colliders are skipped unless set.
};

struct ContactPoint {
    glm::vec3 point{0.0f};   ///< World position, midway between the two surfaces.
    glm::vec3 normal{0.0f};  ///< Unit, from collider b towards collider a.
    float separation = 0.0f; ///< m, negative while the surfaces overlap.
};

/// Two solid colliders that started touching during the last step.
struct ContactReport {
    Collider* a = nullptr;
    Collider* b = nullptr;
    glm::vec3 relativeVelocity{0.0f};  ///< m/s, velocity of b minus velocity of a at the first point.
    std::array<ContactPoint, 4> points{};
    int pointCount = 0;  ///< 1..4
};

/// A trigger collider that something started overlapping during the last step.
struct TriggerReport {
    Collider* trigger = nullptr;
    Collider* other = nullptr;  ///< May be a trigger too.
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const glm::vec3& gravity = kDefaultGravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    /// One physics step of kFixedStep: every wheel collider applies its
    /// suspension and tyre forces, then the world advances once (no
    /// sub-steps), then the reports of this step are collected. Allocates
    /// nothing once the report lists have grown to the scene's needs.
    void step();

    /// Closest hit along the ray, if any within `maxDistance` (m).
    /// `direction` need not be unit length; a zero direction hits nothing.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      const RaycastFilter& filter = {}) const;

    /// Reports of the last step, valid until the next step. A pair that stays
    /// in touch is reported once; it is reported again after it has been
    /// apart for a step, or after one of its colliders was disabled. A
    /// collider destroyed or disabled since the step reads as null in them.
    std::span<const ContactReport> contactStarts() const;
    std::span<const TriggerReport> triggerEnters() const;

    struct Impl;

private:
    friend struct ImplAccess;
    friend class WheelCollider;
    // Wheels are updated by step(), in the order they were registered.
    void addWheel(WheelCollider* wheel);
    void removeWheel(WheelCollider* wheel);
    /// raycast for a wheel of `body` during the step, ignoring the body: the
    /// candidates are found once for all the body's wheels.
    std::optional<RaycastHit> wheelRaycast(const RigidBody& body, const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance) const;
    /// Solid geometry appeared, moved or went across this segment since the
    /// last step, or a moving body other than `own` reaches it.
    bool groundMayHaveChangedAcross(const glm::vec3& from, const glm::vec3& to, const RigidBody& own) const;

    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::physics
