// PhysicsWorld on Bullet's discrete dynamics world.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include "engine/physics/bullet_internal.hpp"
#include "engine/physics/ray_shapes.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::physics {

namespace {

constexpr int kSolidGroups = kStaticGroup | kDynamicGroup | kKinematicGroup;
constexpr int kTriggerGroups = kStaticTriggerGroup | kMovingTriggerGroup;
// Report lists start this large so that ordinary scenes never grow them.
constexpr std::size_t kReportCapacity = 256;

// Closest hit that passes a RaycastFilter. The broadphase hands over every
// object whose bounds the ray crosses; primitives are tested exactly here,
// triangle meshes by Bullet (its triangle test is exact).
class ClosestHitQuery final : public btBroadphaseRayCallback {
public:
    ClosestHitQuery(const btVector3& from, const btVector3& to, const RaycastFilter& filter,
                    const btCollisionObject* ignored)
        : m_from(from), m_to(to), m_filter(filter), m_ignored(ignored),
          m_groups(kSolidGroups | (filter.hitTriggers ? kTriggerGroups : 0)) {
        // What Bullet's own ray callback prepares for the tree walk.
        btVector3 direction = to - from;
        m_length = direction.length();
        direction /= m_length;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = m_length;
        m_direction = direction;
        m_distance = m_length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if ((proxy->m_collisionFilterGroup & m_groups) == 0) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == m_ignored) return true;
        if (static_cast<ObjectKind>(object->getUserIndex()) == ObjectKind::Body) {
            const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const auto* collider = static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer());
                test(*collider, object->getWorldTransform() * compound->getChildTransform(i), object);
            }
        } else {
            test(*static_cast<const Collider*>(object->getUserPointer()), object->getWorldTransform(), object);
        }
        return true;
    }

    bool hit() const { return m_collider != nullptr; }
    Collider* collider() const { return m_collider; }
    float distance() const { return m_distance; }
    const btVector3& normal() const { return m_normal; }

private:
    // Bullet's result callback for one triangle mesh.
    struct MeshHit final : btCollisionWorld::RayResultCallback {
        btVector3 normal{0, 1, 0};
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_collisionObject->getWorldTransform().getBasis() *
                                              result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
    };

    void test(const Collider& collider, const btTransform& pose, const btCollisionObject* object) {
        if ((m_filter.layers & (1u << collider.layer())) == 0) return;
        if (m_filter.ignoreBody && collider.body() == m_filter.ignoreBody) return;  // its riding triggers
        const ColliderShape& shape = collider.shape();
        if (std::holds_alternative<MeshShape>(shape)) {
            MeshHit result;
            result.m_closestHitFraction = m_distance / m_length;
            const btTransform from(btQuaternion::getIdentity(), m_from);
            const btTransform to(btQuaternion::getIdentity(), m_to);
            btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), pose, result);
            if (result.hasHit() && result.m_closestHitFraction * m_length < m_distance) {
                record(collider, result.m_closestHitFraction * m_length, result.normal);
            }
            return;
        }
        const btVector3 origin = pose.invXform(m_from);
        const btVector3 direction = pose.getBasis().transpose() * m_direction;
        const std::optional<ShapeRayHit> local = raycastShape(shape, toGlm(origin), toGlm(direction), m_distance);
        if (local && local->distance < m_distance) {
            record(collider, local->distance, pose.getBasis() * toBullet(local->normal));
        }
    }

    void record(const Collider& collider, float distance, const btVector3& normal) {
        m_collider = const_cast<Collider*>(&collider);
        m_distance = distance;
        m_normal = normal;
    }

    btVector3 m_from;
    btVector3 m_to;
    btVector3 m_direction;
    float m_length = 0.0f;
    RaycastFilter m_filter;
    const btCollisionObject* m_ignored;
    int m_groups;
    Collider* m_collider = nullptr;
    float m_distance;  // m, of the closest hit so far; the ray's length until one is found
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
    ClosestHitQuery query(from, to, filter, ignored);
    m_impl->broadphase.rayTest(from, to, query);
    if (!query.hit()) return std::nullopt;
    return RaycastHit{query.collider(), origin + unit * query.distance(), glm::normalize(toGlm(query.normal())),
                      query.distance()};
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
    // The report lists may be being walked right now (a report's handler
    // destroying a collider): blank the pointers, keep the lists' shape.
    const auto blank = [&](Collider*& c) {
        if (c == collider) c = nullptr;
    };
    for (ContactReport& r : contactStarts) {
        blank(r.a);
        blank(r.b);
    }
    for (TriggerReport& r : triggerEnters) {
        blank(r.trigger);
        blank(r.other);
    }
}

}  // namespace engine::physics
