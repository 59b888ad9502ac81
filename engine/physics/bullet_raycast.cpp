// PhysicsWorld::raycast: Bullet's broadphase finds the candidates, the
// narrow test is ours for primitives and Bullet's for triangle meshes.

#include <cmath>

#include "engine/physics/bullet_internal.hpp"
#include "engine/physics/ray_shapes.hpp"

namespace engine::physics {

namespace {

// Closest hit that passes a RaycastFilter. The broadphase hands over every
// object whose bounds the ray crosses; primitives are tested exactly here,
// triangle meshes by Bullet (its triangle test is exact).
class ClosestHitQuery final : public btBroadphaseRayCallback {
public:
    // The two ends must differ, since the direction is divided by its length; raycast() ensures
    // this by rejecting distances that are not positive.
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
        // With a unit direction the walk's limit is in metres. It is not shortened as hits are
        // found, so farther candidates still arrive and are turned down by the distance tests.
        m_lambda_max = m_length;
        m_direction = direction;
        m_distance = m_length;
    }

    // Returns true whatever was hit: candidates do not come nearest first, so a hit cannot end the
    // search.
    bool process(const btBroadphaseProxy* proxy) override {
        // Without hitTriggers the groups are 1 | 2 | 4 = 7, and a static trigger, group 8, gives 8
        // & 7 = 0 and is skipped.
        if ((proxy->m_collisionFilterGroup & m_groups) == 0) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == m_ignored) return true;
        if (static_cast<ObjectKind>(object->getUserIndex()) == ObjectKind::Body) {
            const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const auto* collider = static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer());
                // Child transforms are relative to the centre of mass, as is the body's Bullet
                // transform, so their product is the child's world pose. The collider's own pose
                // is relative to the body's origin and would not fit here.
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
            // Lowering the fraction makes Bullet drop later triangles that lie farther away, so
            // the last result accepted is the nearest.
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_collisionObject->getWorldTransform().getBasis() *
                                              result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
    };

    void test(const Collider& collider, const btTransform& pose, const btCollisionObject* object) {
        // Each layer is one bit of the mask: layer 3 passes when bit value 8 is set.
        if ((m_filter.layers & (1u << collider.layer())) == 0) return;
        if (m_filter.ignoreBody && collider.body() == m_filter.ignoreBody) return;  // its riding triggers
        const ColliderShape& shape = collider.shape();
        if (std::holds_alternative<MeshShape>(shape)) {
            MeshHit result;
            // Starting at the best hit so far lets Bullet discard triangles behind it. With a hit
            // at 4 m on a 10 m ray the search starts at 0.4; a triangle at fraction 0.25 then wins
            // with 2.5 m.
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
        // The ray is moved into the shape's axes instead of moving the shape. The pose only
        // rotates and translates, so the transposed basis is its inverse and local distances equal
        // world distances.
        const btVector3 origin = pose.invXform(m_from);
        const btVector3 direction = pose.getBasis().transpose() * m_direction;
        const std::optional<ShapeRayHit> local = raycastShape(shape, toGlm(origin), toGlm(direction), m_distance);
        // Strictly nearer, so of two equal hits the first one visited stays.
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

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, const RaycastFilter& filter) const {
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN. An infinite distance is refused because the ray
    // needs a finite end point.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return std::nullopt;
    const glm::vec3 unit = direction / length;
    const btVector3 from = toBullet(origin);
    // The length of the given direction does not matter: (0, 0, -5) with a maxDistance of 10 ends
    // 10 m away, not 50.
    const btVector3 to = toBullet(origin + unit * maxDistance);
    // Null when no body is ignored, which matches no object in the broadphase.
    const btCollisionObject* ignored = filter.ignoreBody ? ImplAccess::of(*filter.ignoreBody)->body.get() : nullptr;
    ClosestHitQuery query(from, to, filter, ignored);
    m_impl->broadphase.rayTest(from, to, query);
    if (!query.hit()) return std::nullopt;
    return RaycastHit{query.collider(), origin + unit * query.distance(), glm::normalize(toGlm(query.normal())),
                      query.distance()};
}

}  // namespace engine::physics
