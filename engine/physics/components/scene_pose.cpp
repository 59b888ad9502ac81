/*
 * Walks up the parent chain from an object, folding each level's local transform into one
 * position, rotation and scale; poseInBody then adds the body object's own world scale, which that
 * walk stops short of.
 */
#include "engine/physics/components/scene_pose.hpp"

#include "engine/core/transform.hpp"

namespace engine::physics {

ScenePose poseRelativeTo(const Transform& object, const Transform* ancestor, const Vec3& localPoint) {
    ScenePose result;
    result.pose.position = localPoint;
    for (const Transform* t = &object; t && t != ancestor; t = t->parent()) {
        const Vec3 scale = t->localScale();
        // Scale first, then rotation, then translation: with scale 2 and translation 5 along x, an
        // unrotated level takes a point at 1 to 7.
        result.pose.position = t->localPosition() + t->localRotation() * (scale * result.pose.position);
        result.pose.rotation = t->localRotation() * result.pose.rotation;
        result.scale *= scale;
    }
    return result;
}

ScenePose poseInBody(const Transform& object, const Transform& bodyObject, const Vec3& localPoint) {
    if (&object == &bodyObject) {
        const Vec3 scale = worldPoseOf(bodyObject).scale;
        return {{scale * localPoint, Quat{1.0f, 0.0f, 0.0f, 0.0f}}, scale};
    }
    ScenePose inBody = poseRelativeTo(object, &bodyObject, localPoint);
    const Vec3 bodyScale = worldPoseOf(bodyObject).scale;
    inBody.pose.position *= bodyScale;
    inBody.scale *= bodyScale;
    return inBody;
}

}  // namespace engine::physics
