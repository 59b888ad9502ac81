/*
 * Swaps a label's caption on a countdown and scales its object with the same pulse function as
 * WatchVideo, so both bounce in step.
 */
#include "game/rewards/watch_video_button.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "game/rewards/reward_pulse.hpp"

namespace game {

void WatchVideoButton::reflect(engine::TypeBuilder<WatchVideoButton>& t) {
    t.field("text", &WatchVideoButton::text)
        .field("timer", &WatchVideoButton::timer)
        .field("combine", &WatchVideoButton::combine);
}

void WatchVideoButton::fixedUpdate() {
    // With the default timer of 0 the first step sets a caption at once instead of waiting out a
    // period.
    if (timer > 0.0f) {
        timer -= engine::Time::kFixedDeltaTime;
    } else {
        timer = kCaptionPeriod;
        // Read before the flip: false shows kCaptionWatch now and leaves kCaptionGet for next
        // time.
        const bool getNext = combine;
        combine = !combine;
        if (text) text->text = getNext ? kCaptionGet : kCaptionWatch;
    }
    const float bounce = watchVideoBounce(engine().time().fixedTime);
    gameObject().transform().setLocalScale({1.0f + bounce, 1.0f + bounce, 1.0f});
}

}  // namespace game
