// The contact-start and trigger-enter reports of a step, read from Bullet's
// contact manifolds and compared with the pairs in touch the step before.

#include <algorithm>
#include <functional>

#include "engine/physics/bullet_internal.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::physics {

namespace {

// Velocity of an object's material at a point as the step began.
glm::vec3 velocityBeforeStepAt(const btCollisionObject* object, const btVector3& point) {
    if (static_cast<ObjectKind>(object->getUserIndex()) != ObjectKind::Body) return glm::vec3{0.0f};
    const auto* body = static_cast<const btRigidBody*>(object);
    const RigidBody::Impl& m = *ImplAccess::of(*static_cast<const RigidBody*>(body->getUserPointer()));
    return toGlm(m.velocityBeforeStep + m.angularVelocityBeforeStep.cross(point - body->getCenterOfMassPosition()));
}

}  // namespace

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
    // A wheel standing on it has lost its ground until its next ray cast.
    for (WheelCollider* wheel : wheels) {
        if (wheel->m_grounded && wheel->m_hit.collider == collider) {
            wheel->m_grounded = false;
            wheel->m_hit = WheelHit{};
        }
    }
}

}  // namespace engine::physics
