#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Quat angleAxis(float degrees, const Vec3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-12f) return kIdentity;
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quat quatFromEuler(const Vec3& degrees) {
    return angleAxis(degrees.y, kUp) * angleAxis(degrees.x, kRight) * angleAxis(degrees.z, kForward);
}

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}

Vec3 eulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Rotation matrix columns are the rotated axes; with R = Ry * Rx * Rz the
    // forward axis carries yaw and pitch, the right/up axes carry roll.
    const glm::mat3 m = glm::mat3_cast(q);
    const Vec3 forward = m[2];
    const float sinPitch = std::clamp(-forward.y, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(forward.x, forward.z);
        // Roll from the up and right axes' vertical components.
        roll = std::atan2(m[0].y, m[1].y);
    } else {
        // Gimbal lock: put everything into yaw.
        yaw = std::atan2(-m[0].z, m[0].x);
        roll = 0.0f;
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

Quat lookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    const float length = glm::length(forwardIn);
    if (length < 1e-12f) return kIdentity;
    const Vec3 forward = forwardIn / length;
    Vec3 right = glm::cross(upIn, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking straight along `up`: pick any perpendicular right.
        right = glm::cross(std::abs(forward.y) < 0.9f ? kUp : kRight, forward);
    }
    right = glm::normalize(right);
    const Vec3 up = glm::cross(forward, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = up;
    m[2] = forward;
    return glm::normalize(glm::quat_cast(m));
}

bool sameRotationBarRounding(const Quat& a, const Quat& b) {
    // q and -q are the same rotation. A few float steps near 1 (6e-8 each)
    // is rounding; 1e-6 is a turn of about 1e-4 degrees.
    constexpr float kRounding = 1e-6f;
    const float sign = glm::dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const Quat d{a.w - sign * b.w, a.x - sign * b.x, a.y - sign * b.y, a.z - sign * b.z};
    return std::max({std::abs(d.w), std::abs(d.x), std::abs(d.y), std::abs(d.z)}) <= kRounding;
}

float angleBetween(const Vec3& a, const Vec3& b) {
    const float denominator = glm::length(a) * glm::length(b);
    if (denominator < 1e-12f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

}  // namespace engine
