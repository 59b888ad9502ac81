// PhysicsWorld on Bullet's discrete dynamics world.

#include <algorithm>
#include <cassert>

#include "engine/physics/bullet_internal.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::physics {

namespace {

// Report lists start this large so that ordinary scenes never grow them.
constexpr std::size_t kReportCapacity = 256;

}  // namespace

// Bullet pairs two objects only when each one's mask holds the other's group, so a change to one
// row needs the matching change in the other. Static geometry lists moving triggers, for example,
// and moving triggers list the solid groups in return. An unknown group gets mask 0 and meets
// nothing.
int filterMask(int group) {
    switch (group) {
        case kStaticGroup: return kDynamicGroup | kMovingTriggerGroup;
        case kDynamicGroup: return kSolidGroups | kTriggerGroups;
        case kKinematicGroup: return kDynamicGroup | kTriggerGroups;
        case kStaticTriggerGroup: return kDynamicGroup | kKinematicGroup | kMovingTriggerGroup;
        case kMovingTriggerGroup: return kSolidGroups | kStaticTriggerGroup;
        default: return 0;
    }
}

// Relies on the user index and pointer set when the object was made: a lone object points at its
// Collider, a body at its RigidBody, with the colliders on the compound's children.
Collider* colliderOf(const btCollisionObject* object, int childIndex) {
    switch (static_cast<ObjectKind>(object->getUserIndex())) {
        case ObjectKind::Collider: return static_cast<Collider*>(object->getUserPointer());
        case ObjectKind::Body: {
            const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            const int children = compound->getNumChildShapes();
            // An index outside the compound is accepted only if there is no doubt which child is
            // meant. With one child, -1 becomes 0; with three, the result is null.
            if (childIndex < 0 || childIndex >= children) {
                if (children != 1) return nullptr;
                childIndex = 0;
            }
            return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
        }
    }
    return nullptr;
}

PhysicsWorld::PhysicsWorld(const glm::vec3& gravity) : m_impl(std::make_unique<Impl>()) {
    m_impl->world.setGravity(toBullet(gravity));
    // Static colliders refresh their bounds when moved; only moving things
    // need theirs recomputed every step.
    m_impl->world.setForceUpdateAllAabbs(false);
    m_impl->touching.reserve(kReportCapacity);
    m_impl->touchingNow.reserve(kReportCapacity);
    // Bullet keeps up to four contact points for a pair, hence four per report.
    m_impl->points.reserve(4 * kReportCapacity);
    m_impl->contactStarts.reserve(kReportCapacity);
    m_impl->triggerEnters.reserve(kReportCapacity);
    // noteGroundChange() stops adding at this limit, so the list never reallocates.
    m_impl->groundChanges.reserve(Impl::kGroundChangeLimit);
    m_impl->wheelGround.proxies.reserve(Impl::kWheelGroundCapacity);
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies and colliders hold references into this world and remove themselves from it in their
    // destructors, so they have to be destroyed first.
    assert(m_impl->world.getNumCollisionObjects() == 0 && "bodies and colliders must go before their world");
    assert(m_impl->wheels.empty());
}

glm::vec3 PhysicsWorld::gravity() const { return toGlm(m_impl->world.getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    // Bullet only passes the new gravity to awake bodies: wake them all.
    btCollisionObjectArray& objects = m_impl->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        // upcast() gives null for collision objects that are not rigid bodies.
        if (btRigidBody* body = btRigidBody::upcast(objects[i]); body && !body->isStaticOrKinematicObject()) {
            body->activate(true);
        }
    }
    m_impl->world.setGravity(toBullet(gravity));
}

void PhysicsWorld::addWheel(WheelCollider* wheel) { m_impl->wheels.push_back(wheel); }

void PhysicsWorld::removeWheel(WheelCollider* wheel) { std::erase(m_impl->wheels, wheel); }

// Remembers where the ground changed since the last step, for groundMayHaveChangedAcross(). Once
// the list is full, the next change swaps it for a single flag that answers yes for every place
// until step() resets it.
void PhysicsWorld::Impl::noteGroundChange(const btCollisionObject& object) {
    if (groundChangedEverywhere) return;
    if (groundChanges.size() == kGroundChangeLimit) {
        groundChangedEverywhere = true;
        groundChanges.clear();
        return;
    }
    // The bounds are those the broadphase holds at the time of the call; an object without a proxy
    // has none to note.
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy) groundChanges.push_back({proxy->m_aabbMin, proxy->m_aabbMax});
}

namespace {

// A body that is simulated (awake, or kinematic) has bounds in the tree that
// meet `box`. Sleeping bodies and static geometry that stays put have left
// Bullet's tree of moving proxies, so the walk is short.
bool movingBodyIn(const btDbvtNode* node, const btDbvtVolume& box, const btCollisionObject* ignored) {
    // A node's volume encloses its whole subtree, so one miss here rules out everything below it.
    if (!node || !Intersect(node->volume, box)) return false;
    if (node->isinternal()) {
        return movingBodyIn(node->childs[0], box, ignored) || movingBodyIn(node->childs[1], box, ignored);
    }
    const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
    if ((proxy->m_collisionFilterGroup & (kDynamicGroup | kKinematicGroup)) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A kinematic body counts even while it stands still, because updateActivation() keeps it from
    // ever being deactivated.
    return object != ignored && object->isActive();
}

}  // namespace

bool PhysicsWorld::Impl::groundMayHaveChangedAcross(const btVector3& from, const btVector3& to,
                                                    const btCollisionObject* ignored) const {
    if (groundChangedEverywhere) return true;
    // Sorts the two ends per axis into a box: from (2, 1, 0) to (0, 3, 0) gives low (0, 1, 0) and
    // high (2, 3, 0). A ray along one axis gives a box without thickness, which still meets
    // whatever it touches.
    btVector3 low = from;
    low.setMin(to);
    btVector3 high = from;
    high.setMax(to);
    const btDbvtVolume box = btDbvtVolume::FromMM(low, high);
    const bool staticChange = std::any_of(groundChanges.begin(), groundChanges.end(), [&](const Bounds& b) {
        return Intersect(box, btDbvtVolume::FromMM(b.min, b.max));
    });
    // Set 0 is Bullet's tree of moving proxies.
    return staticChange || movingBodyIn(broadphase.m_sets[0].m_root, box, ignored);
}

bool PhysicsWorld::groundMayHaveChangedAcross(const glm::vec3& from, const glm::vec3& to, const RigidBody& own) const {
    // The body itself is left out, or its own motion would count as a change of the ground beneath
    // it.
    return m_impl->groundMayHaveChangedAcross(toBullet(from), toBullet(to), ImplAccess::of(own)->body.get());
}

void PhysicsWorld::step() {
    // Wakes first, for every wheel, so that no body has some wheels held
    // and others pushing in the same step.
    for (WheelCollider* wheel : m_impl->wheels) wheel->wakeIfDisturbed();
    // Cleared only after every wheel has had its wake check, and before the updates, so that
    // changes noted from here on are kept for the next step.
    m_impl->groundChanges.clear();
    m_impl->groundChangedEverywhere = false;
    // Forgetting the body makes the first wheelRaycast() of this step gather its candidates
    // afresh.
    m_impl->wheelGround.body = nullptr;
    for (WheelCollider* wheel : m_impl->wheels) wheel->update(kFixedStep);
    // The gathered proxies are bare pointers, which may dangle once an object leaves the world, so
    // the list must not be used after the updates.
    m_impl->wheelGround.body = nullptr;
    for (Collider* trigger : m_impl->movingTriggers) ImplAccess::of(*trigger)->followBody();
    btAlignedObjectArray<btRigidBody*>& bodies = m_impl->world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        // Every non-static body in this world must therefore carry its RigidBody as user pointer.
        RigidBody::Impl& m = *ImplAccess::of(*static_cast<const RigidBody*>(bodies[i]->getUserPointer()));
        // Taken before the simulation, because solving the contacts overwrites both velocities.
        m.velocityBeforeStep = bodies[i]->getLinearVelocity();
        m.angularVelocityBeforeStep = bodies[i]->getAngularVelocity();
    }
    // Zero sub-steps: exactly one internal step of kFixedStep.
    m_impl->world.stepSimulation(kFixedStep, 0);
    m_impl->collectReports();
}

// A view of the world's own list, not a copy, so it must not be kept past a change to that list.
std::span<const ContactReport> PhysicsWorld::contactStarts() const { return m_impl->contactStarts; }

std::span<const TriggerReport> PhysicsWorld::triggerEnters() const { return m_impl->triggerEnters; }

}  // namespace engine::physics
