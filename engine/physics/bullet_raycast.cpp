// PhysicsWorld::raycast: Bullet's broadphase finds the candidates, the
// narrow test is ours for primitives and Bullet's for triangle meshes.

#include <cmath>

#include "engine/physics/bullet_internal.hpp"
#include "engine/physics/ray_shapes.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::physics {

namespace {

// Closest hit that passes a RaycastFilter. The broadphase hands over every
// object whose bounds the ray crosses; primitives are tested exactly here,
// triangle meshes by Bullet (its triangle test is exact).
class ClosestHitQuery final : public btBroadphaseRayCallback {
public:
    // The two ends must differ, since the direction is divided by their distance; raycast()
    // ensures this by refusing a range that is not positive.
    ClosestHitQuery(const btVector3& from, const btVector3& to, const RaycastFilter& filter,
                    const btCollisionObject* ignored)
        : m_from(from), m_to(to), m_filter(filter), m_ignored(ignored),
          m_groups(kSolidGroups | (filter.hitTriggers ? kTriggerGroups : 0)) {
        // What Bullet's own ray callback prepares for the tree walk.
        btVector3 direction = to - from;
        m_length = direction.length();
        direction /= m_length;
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse in place of a division by
            // zero. A ray straight down has direction (0, -1, 0), a y inverse of -1 and only the y
            // sign set.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The broadphase limit stays at the full length, while m_distance shrinks with each closer
        // hit.
        m_lambda_max = m_length;
        m_direction = direction;
        m_distance = m_length;
    }

    // Returns true on every path, because the tree does not hand objects over by distance: the
    // nearest hit is known only when all candidates have been tested.
    bool process(const btBroadphaseProxy* proxy) override {
        if ((proxy->m_collisionFilterGroup & m_groups) == 0) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == m_ignored) return true;
        if (static_cast<ObjectKind>(object->getUserIndex()) == ObjectKind::Body) {
            const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            // The children are tested one by one rather than as a compound, so that each
            // collider's own layer counts and the hit names the collider.
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const auto* collider = static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer());
                // A child's transform is relative to the centre of mass, which is where Bullet's
                // world transform places the body, so the product is the collider's world pose.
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
        // Storing and returning the fraction makes Bullet pass over later triangles that are
        // farther away.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            // Bullet may report the normal in the object's axes; a normal is a direction, so only
            // the rotation is applied.
            normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_collisionObject->getWorldTransform().getBasis() *
                                              result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
    };

    // Tests one collider at its world pose and records a hit only if it is closer than the best so
    // far; on a tie the earlier one stays.
    void test(const Collider& collider, const btTransform& pose, const btCollisionObject* object) {
        // Layer n is bit n of the mask, so layer 5 needs the bit worth 32.
        if ((m_filter.layers & (1u << collider.layer())) == 0) return;
        if (m_filter.ignoreBody && collider.body() == m_filter.ignoreBody) return;  // its riding triggers
        const ColliderShape& shape = collider.shape();
        if (std::holds_alternative<MeshShape>(shape)) {
            MeshHit result;
            // Starts Bullet's search at the best hit so far. On a 10 m ray with a hit at 4 m this
            // is 0.4, and triangles beyond that are dropped early.
            result.m_closestHitFraction = m_distance / m_length;
            const btTransform from(btQuaternion::getIdentity(), m_from);
            const btTransform to(btQuaternion::getIdentity(), m_to);
            // A mesh belongs to a static collider only, so the object's shape is the mesh itself
            // and not a compound.
            btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), pose, result);
            if (result.hasHit() && result.m_closestHitFraction * m_length < m_distance) {
                record(collider, result.m_closestHitFraction * m_length, result.normal);
            }
            return;
        }
        // The ray is moved into the shape's axes instead of the shape into the world. The pose has
        // no scale, so the transposed basis is its inverse and distances along the ray stay in
        // metres.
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
    // Null until something is hit, which is what hit() tests.
    Collider* m_collider = nullptr;
    float m_distance;  // m, of the closest hit so far; the ray's length until one is found
    btVector3 m_normal{0, 1, 0};
};

std::optional<RaycastHit> hitOf(const ClosestHitQuery& query, const glm::vec3& origin, const glm::vec3& unit) {
    // The unit vector passed in must be the direction the query was cast along, as the hit point
    // is rebuilt from origin and distance.
    if (!query.hit()) return std::nullopt;
    return RaycastHit{query.collider(), origin + unit * query.distance(), glm::normalize(toGlm(query.normal())),
                      query.distance()};
}

// Collects the solid objects other than `own` whose bounds meet `box`;
// false once there are more than the list keeps.
bool gatherSolids(const btDbvtNode* node, const btDbvtVolume& box, const btCollisionObject* own,
                  std::vector<const btBroadphaseProxy*>& into) {
    if (!node || !Intersect(node->volume, box)) return true;
    if (node->isinternal()) {
        // The && skips the second branch once the first has run out of room, so false travels
        // straight up to the caller.
        return gatherSolids(node->childs[0], box, own, into) && gatherSolids(node->childs[1], box, own, into);
    }
    const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
    if ((proxy->m_collisionFilterGroup & kSolidGroups) == 0 || proxy->m_clientObject == own) return true;
    // Exactly as many objects as the capacity still succeed; only one more makes the list
    // incomplete.
    if (into.size() == PhysicsWorld::Impl::kWheelGroundCapacity) return false;
    into.push_back(proxy);
    return true;
}

// The bounds of every wheel ray of `body`, as the wheels cast them now.
btDbvtVolume wheelRayBounds(const RigidBody& body) {
    const Pose pose = body.pose();
    // Starts inside out, with low above high, so that the first point sets both corners.
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    for (const WheelCollider* wheel : ImplAccess::of(body)->wheels) {
        const Pose pivot = pose * wheel->pivot();
        // A wheel ray runs from its pivot down the pivot's y axis: 0.3 m of suspension and a
        // radius of 0.35 m reach 0.65 m.
        const float reach = wheel->settings().suspensionDistance + wheel->settings().radius;
        for (const glm::vec3& end : {pivot.position, pivot.transformPoint({0.0f, -reach, 0.0f})}) {
            low.setMin(toBullet(end));
            high.setMax(toBullet(end));
        }
    }
    return btDbvtVolume::FromMM(low, high);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, const RaycastFilter& filter) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too, along with a zero direction and
    // an infinite range.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return std::nullopt;
    // Makes distances independent of the direction's length: (0, -2, 0) with a range of 5 ends 5 m
    // below the origin, not 10.
    const glm::vec3 unit = direction / length;
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + unit * maxDistance);
    const btCollisionObject* ignored = filter.ignoreBody ? ImplAccess::of(*filter.ignoreBody)->body.get() : nullptr;
    ClosestHitQuery query(from, to, filter, ignored);
    m_impl->broadphase.rayTest(from, to, query);
    return hitOf(query, origin, unit);
}

// Does the work of raycast() for one of a body's wheels, but walks the broadphase once per body.
// The first call gathers the solids around all of its wheel rays and the following calls reuse
// that list. The ray must lie within wheelRayBounds(), and the direction must not be zero, as it
// is normalised unchecked.
std::optional<RaycastHit> PhysicsWorld::wheelRaycast(const RigidBody& body, const glm::vec3& origin,
                                                     const glm::vec3& direction, float maxDistance) const {
    Impl::WheelGround& ground = m_impl->wheelGround;
    const btCollisionObject* own = ImplAccess::of(body)->body.get();
    // Only one body is remembered, so the list saves work when the wheels of a body are updated
    // one after the other.
    if (ground.body != own) {
        ground.body = own;
        ground.proxies.clear();
        const btDbvtVolume box = wheelRayBounds(body);
        const btDbvtBroadphase& broadphase = m_impl->broadphase;
        // Bullet keeps moving proxies in set 0 and settled ones in set 1; the ground may be in
        // either, so both are walked.
        ground.complete = gatherSolids(broadphase.m_sets[0].m_root, box, own, ground.proxies) &&
                          gatherSolids(broadphase.m_sets[1].m_root, box, own, ground.proxies);
    }
    const RaycastFilter filter{.ignoreBody = &body};
    // A list cut short could lack the very object under the wheel, so the full ray cast takes
    // over.
    if (!ground.complete) return raycast(origin, direction, maxDistance, filter);
    const glm::vec3 unit = glm::normalize(direction);
    const btVector3 from = toBullet(origin);
    ClosestHitQuery query(from, toBullet(origin + unit * maxDistance), filter, own);
    for (const btBroadphaseProxy* proxy : ground.proxies) {
        // The test the broadphase makes before handing an object over.
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar entry = 0.0f;
        // Bounds the ray misses cost only this box test, which uses the inverse direction and
        // signs the query prepared.
        if (btRayAabb2(from, query.m_rayDirectionInverse, query.m_signs, bounds, entry, 0.0f, query.m_lambda_max)) {
            query.process(proxy);
        }
    }
    return hitOf(query, origin, unit);
}

}  // namespace engine::physics
