#pragma once
// Shared by the Bullet adapter files (bullet_*.cpp) only: the implementation
// records behind PhysicsWorld, RigidBody and Collider, and conversions between
// glm and Bullet. Nothing outside those files includes it.

#include <functional>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine::physics {

struct ImplAccess {
    static PhysicsWorld::Impl* of(PhysicsWorld& w) { return w.m_impl.get(); }
    static RigidBody::Impl* of(const RigidBody& b) { return b.m_impl.get(); }
    static Collider::Impl* of(const Collider& c) { return c.m_impl.get(); }
};

inline btVector3 toBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBullet(const Pose& p) { return btTransform(toBullet(p.rotation), toBullet(p.position)); }

// Broadphase groups: a pair is tested only when each group is in the other's
// mask. Static and kinematic things never meet each other; triggers meet
// whatever moves, and triggers riding on a body also meet static geometry.
enum FilterGroup : int {
    kStaticGroup = 1,
    kDynamicGroup = 2,
    kKinematicGroup = 4,
    kStaticTriggerGroup = 8,
    kMovingTriggerGroup = 16,
};
inline constexpr int kSolidGroups = kStaticGroup | kDynamicGroup | kKinematicGroup;
inline constexpr int kTriggerGroups = kStaticTriggerGroup | kMovingTriggerGroup;
int filterMask(int group);

// btCollisionObject user index: what its user pointer points at.
enum class ObjectKind : int { Collider = 1, Body = 2 };

/// The collider behind a collision object and, for a body's compound shape,
/// the child index Bullet reports. Null when it cannot be told.
Collider* colliderOf(const btCollisionObject* object, int childIndex);

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<WheelCollider*> wheels;
    std::vector<Collider*> movingTriggers;  // triggers riding on a body, moved to it before each step

    struct Pair {
        Collider* a;  // a < b
        Collider* b;
        friend bool operator<(const Pair& l, const Pair& r) {
            return l.a != r.a ? std::less<>{}(l.a, r.a) : std::less<>{}(l.b, r.b);
        }
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    struct PairPoint {
        Pair pair;
        int manifold;  // index in the dispatcher, and point index: fixes the order
        int point;
        bool swapped;  // a is the manifold's second body
    };
    std::vector<Pair> touching;  // sorted: pairs in touch after the previous step
    std::vector<Pair> touchingNow;
    std::vector<PairPoint> points;
    std::vector<ContactReport> contactStarts;
    std::vector<TriggerReport> triggerEnters;

    // Solid geometry that appeared, moved or went since the wheels last
    // looked, as world bounds; past the limit, anywhere. A sleeping body
    // whose wheel rays cross one of them, or the bounds of a moving body,
    // wakes before the wheels' update.
    struct Bounds {
        btVector3 min;
        btVector3 max;
    };
    static constexpr std::size_t kGroundChangeLimit = 64;
    std::vector<Bounds> groundChanges;
    bool groundChangedEverywhere = false;

    // What one body's wheel rays may meet this step, found by one walk of
    // the broadphase for the bounds of all its rays rather than one walk per
    // wheel. Valid during the wheels' update only.
    struct WheelGround {
        const btCollisionObject* body = nullptr;  // whose wheels they are for; null: none yet
        std::vector<const btBroadphaseProxy*> proxies;
        bool complete = false;  // false when more were found than kept: each ray walks the broadphase
    };
    static constexpr std::size_t kWheelGroundCapacity = 32;
    WheelGround wheelGround;

    void collectReports();
    /// Notes where a solid object in the world is (before it moves or goes, and after it came or moved).
    void noteGroundChange(const btCollisionObject& object);
    bool groundMayHaveChangedAcross(const btVector3& from, const btVector3& to, const btCollisionObject* ignored) const;
    /// Drops a collider that leaves the simulation from the pair list and blanks it in the reports.
    void forget(const Collider* collider);
};

struct RigidBody::Impl {
    Impl(PhysicsWorld& w) : world(w), physics(*ImplAccess::of(w)) {}

    PhysicsWorld& world;
    PhysicsWorld::Impl& physics;
    btCompoundShape compound{false};  // few children: a linear scan beats a tree and never allocates
    std::unique_ptr<btRigidBody> body;
    float mass = 1.0f;               // kg
    glm::vec3 centerOfMass{0.0f};    // m, body axes: where Bullet's transform sits now
    bool centerOfMassSet = false;    // fixed by setCenterOfMass rather than following the colliders
    glm::vec3 requestedCenterOfMass{0.0f};  // m, body axes, when set
    glm::vec3 inertia{0.0f};         // kg·m², diagonal about the centre of mass
    bool kinematic = false;
    bool sleepingAllowed = true;
    // Velocities as the last step began: contact reports give the velocity
    // of the impact, not the one the solver left.
    btVector3 velocityBeforeStep{0, 0, 0};
    btVector3 angularVelocityBeforeStep{0, 0, 0};
    std::vector<Collider*> colliders;  // every collider attached, in the compound or not
    std::vector<WheelCollider*> wheels;

    /// Bullet's transform (at the centre of mass) for a pose of the origin.
    btTransform bulletTransform(const Pose& pose) const;
    /// Recomputes centre of mass and inertia from the colliders in the
    /// compound, places the compound's children around the centre of mass and
    /// hands the result to Bullet; the body's pose and motion are kept.
    void rebuild();
    void applyMassProperties();
    void updateActivation();
    void addToWorld();
    void removeFromWorld();
};

struct Collider::Impl {
    enum class Placement { Outside, OwnObject, Compound };

    Impl(PhysicsWorld& w) : physics(*ImplAccess::of(w)) {}

    PhysicsWorld::Impl& physics;
    Collider* owner = nullptr;
    RigidBody* body = nullptr;
    bool orphaned = false;  // its body was destroyed: it stays out of the world
    ColliderShape shape;
    Pose pose;  // world pose when static, else in the body's axes
    bool enabled = true;
    bool trigger = false;
    int layer = 0;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers: their own object
    Placement placement = Placement::Outside;

    void buildShape();
    /// Enters the simulation as enabled, trigger and body say.
    void join();
    void leave();
    /// Tells the world where this solid collider is, for the wheels of sleeping bodies.
    void noteGround() const;
    btTransform worldTransform() const;
    /// For triggers riding on a body: follow it.
    void followBody();
};

}  // namespace engine::physics
