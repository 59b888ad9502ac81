#pragma once
// `ButtonAnimation`: pulses a button's scale between its initial scale and
// `scaleFactor` times it, by a fixed amount per second on every axis (so a
// larger factor also pulses faster). Only the x axis decides when to turn,
// and the overshoot of the last step is kept.

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/button.hpp"

namespace game {

class ButtonAnimation : public engine::Reflected<ButtonAnimation, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "ButtonAnimation";
    static void reflect(engine::TypeBuilder<ButtonAnimation>& t);

    engine::Ref<engine::ui::Button> button;
    float scaleFactor = 1.2f;         ///< peak scale as a multiple of originalScale; also the speed (scale units per second)
    float animationDuration = 1.0f;   ///< s; divides the speed
    engine::Vec3 originalScale{1.0f}; ///< the button's local scale when this was created
    bool isScalingUp = true;

    void awake() override;
    void update(float dt) override;

    /// Starts (or keeps) the pulse growing; for binding to an event.
    void StartScaleAnimation();
};

}  // namespace game
