#pragma once
// `CAM`: the follow camera. It trails the object tagged "CAM" (the camera
// pivot every car carries, which the car itself swings with the slide) at a
// fixed distance behind and above it, easing its yaw round behind the pivot
// and its height, and looks at the pivot.

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/transform.hpp"

namespace game {

class CAM : public engine::Reflected<CAM, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "CAM";
    static void reflect(engine::TypeBuilder<CAM>& t);

    /// The followed pivot, found by the tag "CAM" and kept until it is destroyed.
    engine::Ref<engine::Transform> car;
    float distance = 6.4f;      ///< m behind the pivot, horizontally
    int targetFPS = 60;         ///< frame rate asked for on creation; ≤ 0 leaves it alone
    float height = 1.4f;        ///< m above the pivot
    float rotationDamping = 3.0f;  ///< yaw: this / 50 of the gap per step
    float heightDamping = 2.0f;    ///< height: this / 50 of the gap per step
    /// y: the pivot's yaw of the previous step, which the camera swings to.
    engine::Vec3 rotationVector{0.0f};

    void awake() override;
    void fixedUpdate() override;
};

}  // namespace game
