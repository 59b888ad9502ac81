/*
 * Builds a camera's pose and the matrices derived from it. lookingAt and setWorldMatrix store
 * position and rotation, and the matrix methods compute from those on each call, so nothing cached
 * can go stale.
 */
#include "engine/render/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

Camera Camera::lookingAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
    Camera camera;
    camera.position = eye;
    const glm::vec3 forward = glm::normalize(target - eye);
    // Left-handed: right = up × forward, so +Y × +Z = +X.
    glm::vec3 right = glm::cross(up, forward);
    // When looking straight along up, the cross product vanishes and cannot be normalised. With
    // the default up and a view along +Y, world +Z steps in and right becomes -X.
    if (glm::dot(right, right) < 1e-8f) right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forward);
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(forward, right);
    camera.rotation = glm::quat_cast(glm::mat3(right, trueUp, forward));
    return camera;
}

glm::vec3 Camera::forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }

void Camera::setWorldMatrix(const glm::mat4& world) {
    position = glm::vec3(world[3]);
    // Unit columns remove the scale, which quat_cast would otherwise misread as rotation.
    const glm::mat3 axes(glm::normalize(glm::vec3(world[0])), glm::normalize(glm::vec3(world[1])),
                         glm::normalize(glm::vec3(world[2])));
    rotation = glm::quat_cast(axes);
}

glm::mat4 Camera::worldMatrix() const { return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation); }

glm::mat4 Camera::viewMatrix() const {
    // A rotation's inverse is its transpose, which avoids a general matrix inverse.
    const glm::mat3 inverseRotation = glm::transpose(glm::mat3_cast(rotation));
    glm::mat4 view(inverseRotation);
    view[3] = glm::vec4(-(inverseRotation * position), 1.0f);
    return view;
}

glm::mat4 Camera::projectionMatrix(float frameAspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), effectiveAspect(frameAspect), nearClip, farClip);
}

}  // namespace engine::render
