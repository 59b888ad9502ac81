// PhysicsWorld on Bullet's discrete dynamics world.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet_internal.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::physics {

namespace {

constexpr int kSolidGroups = kStaticGroup | kDynamicGroup | kKinematicGroup;
constexpr int kTriggerGroups = kStaticTriggerGroup | kMovingTriggerGroup;
// Report lists start this large so that ordinary scenes never grow them.
constexpr std::size_t kReportCapacity = 256;

// Closest hit that passes a RaycastFilter. Broadphase proxies are filtered by
// group and body; individual colliders (children of a compound) by layer.
class FilteredClosestHit final : public btCollisionWorld::RayResultCallback {
public:
    FilteredClosestHit(const RaycastFilter& filter, const btCollisionObject* ignored)
        : m_filter(filter), m_ignored(ignored), m_groups(kSolidGroups | (filter.hitTriggers ? kTriggerGroups : 0)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & m_groups) != 0 && proxy->m_clientObject != m_ignored;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = colliderOf(result.m_collisionObject, child);
        if (!collider || (m_filter.layers & (1u << collider->layer())) == 0 ||
            (m_filter.ignoreBody && collider->body() == m_filter.ignoreBody)) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        m_collider = collider;
        m_normal = normalInWorldSpace ? result.m_hitNormalLocal
                                      : result.m_collisionObject->getWorldTransform().getBasis() *
                                            result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Collider* collider() const { return m_collider; }
    const btVector3& normal() const { return m_normal; }

private:
    RaycastFilter m_filter;
    const btCollisionObject* m_ignored;
    int m_groups;
    Collider* m_collider = nullptr;
    btVector3 m_normal{0, 1, 0};
};

// Velocity of an object's material at a point as the step began.
glm::vec3 velocityBeforeStepAt(const btCollisionObject* object, const btVector3& point) {
    if (static_cast<ObjectKind>(object->getUserIndex()) != ObjectKind::Body) return glm::vec3{0.0f};
    const auto* body = static_cast<const btRigidBody*>(object);
    const RigidBody::Impl& m = *ImplAccess::of(*static_cast<const RigidBody*>(body->getUserPointer()));
    return toGlm(m.velocityBeforeStep + m.angularVelocityBeforeStep.cross(point - body->getCenterOfMassPosition()));
}

}  // namespace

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

Collider* colliderOf(const btCollisionObject* object, int childIndex) {
    switch (static_cast<ObjectKind>(object->getUserIndex())) {
        case ObjectKind::Collider: return static_cast<Collider*>(object->getUserPointer());
        case ObjectKind::Body: {
            const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            const int children = compound->getNumChildShapes();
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
    m_impl->points.reserve(4 * kReportCapacity);
    m_impl->contactStarts.reserve(kReportCapacity);
    m_impl->triggerEnters.reserve(kReportCapacity);
}

PhysicsWorld::~PhysicsWorld() {
    assert(m_impl->world.getNumCollisionObjects() == 0 && "bodies and colliders must go before their world");
    assert(m_impl->wheels.empty());
}

glm::vec3 PhysicsWorld::gravity() const { return toGlm(m_impl->world.getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    // Bullet only passes the new gravity to awake bodies: wake them all.
    btCollisionObjectArray& objects = m_impl->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (btRigidBody* body = btRigidBody::upcast(objects[i]); body && !body->isStaticOrKinematicObject()) {
            body->activate(true);
        }
    }
    m_impl->world.setGravity(toBullet(gravity));
}

void PhysicsWorld::addWheel(WheelCollider* wheel) { m_impl->wheels.push_back(wheel); }

void PhysicsWorld::removeWheel(WheelCollider* wheel) { std::erase(m_impl->wheels, wheel); }

void PhysicsWorld::step() {
    for (WheelCollider* wheel : m_impl->wheels) wheel->update(kFixedStep);
    for (Collider* trigger : m_impl->movingTriggers) ImplAccess::of(*trigger)->followBody();
    btAlignedObjectArray<btRigidBody*>& bodies = m_impl->world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        RigidBody::Impl& m = *ImplAccess::of(*static_cast<const RigidBody*>(bodies[i]->getUserPointer()));
        m.velocityBeforeStep = bodies[i]->getLinearVelocity();
        m.angularVelocityBeforeStep = bodies[i]->getAngularVelocity();
    }
    // Zero sub-steps: exactly one internal step of kFixedStep.
    m_impl->world.stepSimulation(kFixedStep, 0);
    m_impl->collectReports();
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, const RaycastFilter& filter) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return std::nullopt;
    const glm::vec3 unit = direction / length;
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + unit * maxDistance);
    const btCollisionObject* ignored = filter.ignoreBody ? ImplAccess::of(*filter.ignoreBody)->body.get() : nullptr;
    FilteredClosestHit callback(filter, ignored);
    // Bullet's default ray test against convex shapes is off by centimetres
    // on large boxes (a ground slab): wheels would feel the error as bumps.
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    m_impl->world.rayTest(from, to, callback);
    if (!callback.collider()) return std::nullopt;
    const float distance = callback.m_closestHitFraction * maxDistance;
    return RaycastHit{callback.collider(), origin + unit * distance, glm::normalize(toGlm(callback.normal())),
                      distance};
}

std::span<const ContactReport> PhysicsWorld::contactStarts() const { return m_impl->contactStarts; }

std::span<const TriggerReport> PhysicsWorld::triggerEnters() const { return m_impl->triggerEnters; }

void PhysicsWorld::Impl::collectReports() {
    contactStarts.clear();
    triggerEnters.clear();
    points.clear();
    touchingNow.clear();

    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Collider* a = colliderOf(manifold->getBody0(), point.m_index0);
            Collider* b = colliderOf(manifold->getBody1(), point.m_index1);
            if (!a || !b) continue;
            // Solid pairs count from Bullet's first (speculative) point, which
            // keeps resting contacts steady; triggers need a real overlap.
            if ((a->isTrigger() || b->isTrigger()) && point.getDistance() > 0.0f) continue;
            const bool swapped = std::less<>{}(b, a);
            if (swapped) std::swap(a, b);
            points.push_back({{a, b}, m, p, swapped});
        }
    }
    std::sort(points.begin(), points.end(), [](const PairPoint& l, const PairPoint& r) {
        if (!(l.pair == r.pair)) return l.pair < r.pair;
        return l.manifold != r.manifold ? l.manifold < r.manifold : l.point < r.point;
    });

    for (std::size_t first = 0; first < points.size();) {
        std::size_t last = first;
        while (last < points.size() && points[last].pair == points[first].pair) ++last;
        const Pair pair = points[first].pair;
        touchingNow.push_back(pair);
        if (!std::binary_search(touching.begin(), touching.end(), pair)) {
            if (pair.a->isTrigger() || pair.b->isTrigger()) {
                Collider* trigger = pair.a->isTrigger() ? pair.a : pair.b;
                triggerEnters.push_back({trigger, trigger == pair.a ? pair.b : pair.a});
            } else {
                ContactReport report{pair.a, pair.b};
                for (std::size_t i = first; i < last && report.pointCount < 4; ++i) {
                    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(points[i].manifold);
                    const btManifoldPoint& point = manifold->getContactPoint(points[i].point);
                    const btVector3 middle = 0.5f * (point.getPositionWorldOnA() + point.getPositionWorldOnB());
                    // Bullet's normal points from its second body to its first.
                    const btVector3 normal = points[i].swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
                    report.points[report.pointCount++] = {toGlm(middle), toGlm(normal), point.getDistance()};
                    if (i == first) {
                        const btCollisionObject* objectA = points[i].swapped ? manifold->getBody1() : manifold->getBody0();
                        const btCollisionObject* objectB = points[i].swapped ? manifold->getBody0() : manifold->getBody1();
                        report.relativeVelocity = velocityBeforeStepAt(objectB, middle) - velocityBeforeStepAt(objectA, middle);
                    }
                }
                contactStarts.push_back(report);
            }
        }
        first = last;
    }
    std::swap(touching, touchingNow);
}

void PhysicsWorld::Impl::forget(const Collider* collider) {
    std::erase_if(touching, [&](const Pair& p) { return p.a == collider || p.b == collider; });
    std::erase_if(contactStarts, [&](const ContactReport& r) { return r.a == collider || r.b == collider; });
    std::erase_if(triggerEnters, [&](const TriggerReport& r) { return r.trigger == collider || r.other == collider; });
}

}  // namespace engine::physics
