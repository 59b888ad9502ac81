/*
 * Keeps local pose values as the source and derives world values from them on demand. Setters,
 * including those taking world values, end in a write to a local value that marks the subtree
 * stale. World readers refresh first, which pulls the parent chain up to date as far as needed. A
 * new write to a local value must therefore also call markWorldStale, or readers would go on
 * seeing the old pose.
 */
#include "engine/core/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/type_builder.hpp"

namespace engine {

void Transform::reflect(TypeBuilder<Transform>& t) {
    t.property("position", &Transform::position, &Transform::setPosition)
        .property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
        .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property("localScale", &Transform::localScale, &Transform::setLocalScale)
        .property("forward", &Transform::forward)
        .property("right", &Transform::right)
        .property("up", &Transform::up);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(const Vec3& p) {
    // Setting an equal value leaves the kept world values and the stamps of the whole subtree
    // untouched.
    if (p == m_localPosition) return;
    m_localPosition = p;
    markWorldStale();
}

void Transform::changeLocalRotation(const Quat& q) {
    if (q == m_localRotation) return;
    m_localRotation = q;
    markWorldStale();
}

void Transform::setLocalScale(const Vec3& s) {
    if (s == m_localScale) return;
    m_localScale = s;
    markWorldStale();
}

void Transform::markWorldStale() {
    // Stopping here is enough because refreshing a child refreshes its parents first, so nothing
    // below can be fresh. Two moves with no read in between raise the stamp once.
    if (m_worldStale) return;
    m_worldStale = true;
    ++m_poseStamp;
    for (const auto& child : gameObject().children()) child->transform().markWorldStale();
}

void Transform::refreshWorld() const {
    // Poses are translation × rotation × scale, so the products are written
    // for affine matrices: a 3×3 basis and an origin.
    const glm::mat3 turn = glm::mat3_cast(m_localRotation);
    // Scaling the columns of the rotation equals rotation × scale, so scale acts along the
    // object's own axes.
    const glm::mat3 basis(turn[0] * m_localScale.x, turn[1] * m_localScale.y, turn[2] * m_localScale.z);
    glm::mat3 worldBasis = basis;
    Vec3 origin = m_localPosition;
    m_worldRotation = m_localRotation;
    if (const Transform* p = parent()) {
        // This call also refreshes the parent, which is what makes reading its m_worldRotation
        // directly below valid.
        const Mat4& parentWorld = p->worldMatrix();
        const glm::mat3 parentBasis(parentWorld);
        worldBasis = parentBasis * basis;
        // A parent at x = 10 with scale 2 and no rotation puts a local x of 1 at 2 * 1 + 10 = 12.
        origin = parentBasis * m_localPosition + Vec3(parentWorld[3]);
        m_worldRotation = p->m_worldRotation * m_localRotation;
    }
    m_world = Mat4(Vec4(worldBasis[0], 0.0f), Vec4(worldBasis[1], 0.0f), Vec4(worldBasis[2], 0.0f), Vec4(origin, 1.0f));
    m_worldStale = false;
}

const Mat4& Transform::worldMatrix() const {
    if (m_worldStale) refreshWorld();
    return m_world;
}

Mat4 Transform::localToWorld() const { return worldMatrix(); }

std::uint64_t Transform::poseStamp() const {
    // A transform with kept values has kept values all the way up, so any
    // later change here or above goes through markWorldStale and counts.
    if (m_worldStale) refreshWorld();
    return m_poseStamp;
}

Vec3 Transform::position() const { return Vec3(worldMatrix()[3]); }

void Transform::setPosition(const Vec3& world) {
    if (const Transform* p = parent()) {
        setLocalPosition(p->inverseTransformPoint(world));
    } else {
        setLocalPosition(world);
    }
}

Quat Transform::rotation() const {
    if (m_worldStale) refreshWorld();
    return m_worldRotation;
}

void Transform::setRotation(const Quat& world) {
    if (const Transform* p = parent()) {
        // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
        // keeps rounding errors from building up over repeated turns.
        changeLocalRotation(glm::normalize(glm::inverse(p->rotation()) * world));
    } else {
        changeLocalRotation(glm::normalize(world));
    }
}

Vec3 Transform::lossyScale() const {
    if (const Transform* p = parent()) return p->lossyScale() * m_localScale;
    return m_localScale;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    const Mat4& m = worldMatrix();
    return glm::mat3(m) * local + Vec3(m[3]);
}

// Needs non-zero scales on this transform and those above it, since a flattened basis has no
// inverse.
Vec3 Transform::inverseTransformPoint(const Vec3& worldPoint) const {
    const Mat4& m = worldMatrix();
    return glm::inverse(glm::mat3(m)) * (worldPoint - Vec3(m[3]));
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    const Quat turn = angleAxis(degrees, axis);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left, as below, about
        // the world's.
        changeLocalRotation(glm::normalize(m_localRotation * turn));
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotateEuler(const Vec3& degrees, Space space) {
    const Quat turn = quatFromEuler(degrees);
    if (space == Space::Self) {
        changeLocalRotation(glm::normalize(m_localRotation * turn));
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::translate(const Vec3& delta, Space space) {
    // A Self delta is rotated but not scaled, so (0, 0, 1) moves one world unit forward even under
    // a scale of 2.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 direction = target - position();
    // A target at practically the same position gives no direction, so the rotation stays as it
    // is.
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, worldUp));
}

}  // namespace engine
