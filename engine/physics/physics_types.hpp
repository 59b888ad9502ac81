#pragma once
// Shared vocabulary of the physics module. World frame: Y up, Z forward,
// X right; metres, seconds, kilograms. A positive rotation about Y turns +Z
// towards +X.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {

/// Length of one physics step in seconds. The world always advances by
/// exactly this much per step; the game's per-step constants assume it.
inline constexpr float kFixedStep = 0.02f;

/// m/s and rad/s: a body slower than this, turning slower than this, for
/// two seconds may fall asleep (is no longer simulated until something
/// touches, pushes or moves it). Lower than Bullet's own default so that a
/// crate still sliding slowly does not freeze.
inline constexpr float kRestSpeed = 0.05f;

/// m/s², on Y.
inline constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

/// A position (m) and an orientation. Identity by default.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 transformPoint(const glm::vec3& local) const { return position + rotation * local; }
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation * local; }
    /// This pose followed by `child`, which is expressed in this pose's axes.
    Pose operator*(const Pose& child) const {
        return {transformPoint(child.position), rotation * child.rotation};
    }
};

/// How a force or torque argument is read.
enum class ForceMode {
    Force,           ///< N (N·m for torque), acting over the coming step.
    Acceleration,    ///< m/s² (rad/s²), acting over the coming step, whatever the mass.
    Impulse,         ///< N·s (N·m·s), changes the velocity at once.
    VelocityChange,  ///< m/s (rad/s), changes the velocity at once, whatever the mass.
};

/// Colliders sit on one of 32 layers (0..31); queries take a mask of layers.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

}  // namespace engine::physics
