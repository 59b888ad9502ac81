#pragma once
// Where a scene object sits, in the terms the physics needs: a position and a
// rotation without scale, and the scale apart (it sizes shapes instead).
//
// Poses are composed from the local transforms in one walk up the parent
// chain. The result is exact for positions (each level's translation,
// rotation and scale applied in turn, as the transform's matrices do) and
// bit-for-bit repeatable, so that "has this moved since the last step" is an
// exact comparison.

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine {
class Transform;
}

namespace engine::physics {

struct ScenePose {
    Pose pose;                 ///< m and rotation, in the frame the pose was taken in
    Vec3 scale{1.0f};          ///< product of the local scales along the chain (lossy: no skew)

    friend bool operator==(const ScenePose& a, const ScenePose& b) {
        return a.pose.position == b.pose.position && a.pose.rotation == b.pose.rotation && a.scale == b.scale;
    }
};

/// The pose of `localPoint` (in `object`'s own scaled axes) and of `object`'s
/// axes, relative to `ancestor`'s unscaled axes; null `ancestor` means world.
/// `ancestor` must be `object` itself, one of its parents, or null.
ScenePose poseRelativeTo(const Transform& object, const Transform* ancestor, const Vec3& localPoint = Vec3{0.0f});

/// World pose and lossy scale of `object`.
inline ScenePose worldPoseOf(const Transform& object) { return poseRelativeTo(object, nullptr); }

/// The pose of `localPoint` and of `object`'s axes in the axes of the body
/// whose object is `bodyObject` (a parent of `object`, or `object` itself),
/// in metres: the body object's own world scale is applied, since a physics
/// body has no scale. The scale returned is the full world scale of `object`.
ScenePose poseInBody(const Transform& object, const Transform& bodyObject, const Vec3& localPoint = Vec3{0.0f});

}  // namespace engine::physics
