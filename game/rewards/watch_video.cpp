/*
 * Animates a free-cash button and pays its reward when pressed. Scale and caption advance together
 * on the physics step, the scale from game time and the caption from a countdown. ShowAd() pays
 * first and then only flags the request on Ads, which shows the advert on a step of its own, so
 * hiding this object does not cancel it.
 */
#include "game/rewards/watch_video.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/rewards/reward_pulse.hpp"
#include "game/road/stored_cash.hpp"

namespace game {

void WatchVideo::reflect(engine::TypeBuilder<WatchVideo>& t) {
    t.field("ads_manager", &WatchVideo::ads_manager)
        .field("Bank", &WatchVideo::Bank)
        .field("text", &WatchVideo::text)
        .field("bounce", &WatchVideo::bounce)
        .field("timer", &WatchVideo::timer)
        .method("ShowAd", &WatchVideo::ShowAd);
}

void WatchVideo::start() {
    if (text) text->text = kCaptionGet;
}

void WatchVideo::fixedUpdate() {
    // At 0.2 s the bounce peaks at 0.1, a scale of 1.1; at 0.4 s it is back to 0.
    bounce = watchVideoBounce(engine().time().fixedTime);
    gameObject().transform().setLocalScale({1.0f + bounce, 1.0f + bounce, 1.0f});
    if (timer > 0.0f) {
        timer -= engine::Time::kFixedDeltaTime;
        return;
    }
    // The shown text is itself the state: after start() has set kCaptionGet, the first change
    // gives kCaptionWatch.
    if (text) text->text = text->text == kCaptionWatch ? kCaptionGet : kCaptionWatch;
    timer = kCaptionPeriod;
}

void WatchVideo::ShowAd() {
    engine::PrefsStore& prefs = engine().prefs();
    addStoredCash(prefs, Ads::kReward);
    if (ads_manager) ads_manager->ShowAd();
    if (Bank) Bank->text = std::to_string(prefs.getInt("Cash")) + "$";
    gameObject().setActive(false);
}

}  // namespace game
