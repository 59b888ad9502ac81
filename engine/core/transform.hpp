#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World values are derived through the parent chain when first asked for
// and kept until this transform or one above it changes (a change marks the
// subtree; a subtree already marked is left alone), so that reading a pose
// costs nothing for what did not move.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Transform final : public Reflected<Transform, Component> {
public:
    static constexpr const char* kTypeName = "Transform";
    static void reflect(TypeBuilder<Transform>& t);

    enum class Space { Self, World };

    Transform* parent() const;

    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(const Vec3& p);
    Quat localRotation() const { return m_localRotation; }
    void setLocalRotation(const Quat& q) { changeLocalRotation(glm::normalize(q)); }
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(const Vec3& s);
    /// Each component in [0, 360).
    Vec3 localEulerAngles() const { return eulerFromQuat(m_localRotation); }
    void setLocalEulerAngles(const Vec3& degrees) { changeLocalRotation(quatFromEuler(degrees)); }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    /// World scale ignoring rotation skew (product of local scales).
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }

    /// Local-to-world matrix (translation, rotation, scale through the chain).
    Mat4 localToWorld() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    /// Directions ignore scale.
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    /// Rotates by `degrees` about `axis`, given in local axes (Self) or world axes.
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    /// Euler form: rotates by z, then x, then y degrees about the chosen axes.
    void rotateEuler(const Vec3& degrees, Space space = Space::Self);
    void translate(const Vec3& delta, Space space = Space::Self);
    /// Turns so that forward points at `target`, keeping up as close to `worldUp` as possible.
    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);

    /// Moves on whenever the world pose may have changed since the stamp was
    /// last read: two equal stamps mean that nothing here or above moved in
    /// between. Reading it derives the world values (that is what lets the
    /// next change move it on), so per-step syncs can pass by what did not move.
    std::uint64_t poseStamp() const;

private:
    friend class GameObject;

    void changeLocalRotation(const Quat& q);
    /// The world values of this transform and of everything below it must be derived again.
    void markWorldStale();
    /// Derives the kept world values (the parent's first, when they are stale too).
    void refreshWorld() const;
    /// The kept local-to-world matrix, derived first when stale.
    const Mat4& worldMatrix() const;

    Vec3 m_localPosition{0.0f};
    Quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 m_localScale{1.0f};
    // Kept world values, valid while m_worldStale is false. A stale transform
    // has only stale transforms below it.
    mutable Mat4 m_world{1.0f};
    mutable Quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_worldStale = true;
    // Counts the changes from kept to stale world values.
    std::uint64_t m_poseStamp = 0;
};

}  // namespace engine
