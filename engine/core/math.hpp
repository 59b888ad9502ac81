#pragma once
// Vector maths for the whole engine. World frame: Y up, Z forward, X right,
// metres. A positive rotation about Y turns +Z towards +X. Euler angles are in
// degrees and composed Z first, then X, then Y (roll, pitch, yaw), so that a
// yaw never disturbs the meaning of pitch and roll.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA, each 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// Rotation from Euler angles in degrees (x = pitch, y = yaw, z = roll).
Quat quatFromEuler(const Vec3& degrees);

/// Euler angles in degrees, each read back in [0, 360).
Vec3 eulerFromQuat(const Quat& q);

/// Rotation of `degrees` about `axis` (normalised inside).
Quat angleAxis(float degrees, const Vec3& axis);

/// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

/// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

/// The rotations differ by no more than float rounding leaves behind (a
/// round trip through Euler angles or a matrix, a renormalisation): far
/// below anything that can be seen, so writing one over the other would
/// only mark everything below as moved.
bool sameRotationBarRounding(const Quat& a, const Quat& b);

/// Angle in degrees between two directions, 0..180.
float angleBetween(const Vec3& a, const Vec3& b);

float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);  // t clamped to 0..1
float inverseLerp(float a, float b, float value);  // clamped to 0..1

}  // namespace engine
