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
    if (m_worldStale) return;
    m_worldStale = true;
    for (const auto& child : gameObject().children()) child->transform().markWorldStale();
}

void Transform::refreshWorld() const {
    const Mat4 local = glm::translate(Mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                       glm::scale(Mat4(1.0f), m_localScale);
    if (const Transform* p = parent()) {
        m_world = p->localToWorld() * local;
        m_worldRotation = p->rotation() * m_localRotation;
    } else {
        m_world = local;
        m_worldRotation = m_localRotation;
    }
    m_worldStale = false;
}

Mat4 Transform::localToWorld() const {
    if (m_worldStale) refreshWorld();
    return m_world;
}

Vec3 Transform::position() const {
    if (const Transform* p = parent()) return p->transformPoint(m_localPosition);
    return m_localPosition;
}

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
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    const Quat turn = angleAxis(degrees, axis);
    if (space == Space::Self) {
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
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 direction = target - position();
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, worldUp));
}

}  // namespace engine
