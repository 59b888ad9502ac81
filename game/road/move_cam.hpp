#pragma once
// `MoveCam`: an idle camera for backdrop views. It drifts towards a goal a
// metre or two from where it started, picks a new goal once close, and keeps
// looking at `lookAt` all the while.

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace game {

class MoveCam : public engine::Reflected<MoveCam, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "MoveCam";
    static void reflect(engine::TypeBuilder<MoveCam>& t);

    engine::Vec3 originalPos{0.0f};
    engine::Vec3 randomPos{0.0f};
    engine::Transform* camTransform = nullptr;
    engine::Transform* lookAt = nullptr;

    /// A new goal closer than this, m, makes the camera pick the next one.
    static constexpr float kArrived = 0.5f;

    void awake() override;
    void update(float dt) override;

private:
    void pickGoal();
};

/// Spherical interpolation of two points as directions from the origin:
/// the direction turns at a steady rate and the length blends linearly.
engine::Vec3 slerpPoints(const engine::Vec3& from, const engine::Vec3& to, float t);

}  // namespace game
