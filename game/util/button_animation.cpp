/*
 * Moves a button's scale up and down in linear steps, one each frame. `awake` records the resting
 * scale, from which `update` derives both turning points, and `isScalingUp` carries the direction
 * from one frame to the next.
 */
#include "game/util/button_animation.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace game {

void ButtonAnimation::reflect(engine::TypeBuilder<ButtonAnimation>& t) {
    t.field("button", &ButtonAnimation::button)
        .field("scaleFactor", &ButtonAnimation::scaleFactor)
        .field("animationDuration", &ButtonAnimation::animationDuration)
        .field("originalScale", &ButtonAnimation::originalScale)
        .field("isScalingUp", &ButtonAnimation::isScalingUp)
        .method("StartScaleAnimation", &ButtonAnimation::StartScaleAnimation);
}

void ButtonAnimation::awake() {
    // Replaces any value the scene gave; without a button that value stays.
    if (button) originalScale = button->transform().localScale();
    isScalingUp = true;
}

void ButtonAnimation::update(float dt) {
    if (!button) return;
    // With the defaults and a dt of 0.02 the step is 0.024, so growing from 1 passes 1.2 on the
    // ninth frame, at 1.216.
    const float step = scaleFactor * dt / animationDuration;
    // A zero duration would throw the button to an infinite scale for good.
    if (!std::isfinite(step)) return;
    engine::Transform& t = button->transform();
    if (isScalingUp) {
        t.setLocalScale(t.localScale() + engine::Vec3(step));
        if (t.localScale().x >= originalScale.x * scaleFactor) isScalingUp = false;
    } else {
        t.setLocalScale(t.localScale() - engine::Vec3(step));
        if (t.localScale().x <= originalScale.x) isScalingUp = true;
    }
}

// Changes the direction only: the scale goes on from its current size, and past the peak it takes
// one more step up before turning.
void ButtonAnimation::StartScaleAnimation() { isScalingUp = true; }

}  // namespace game
