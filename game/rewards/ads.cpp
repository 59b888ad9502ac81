/*
 * Handles advert requests and the free-cash button around one flag, Showed. start() launches a
 * delayed routine that initialises the network and makes two random draws; RewardAd(), ShowAd()
 * and the second draw request an advert just by clearing the flag. fixedUpdate() polls while it is
 * clear, so the advert comes from a physics step and not from the button handler. Without an
 * advert service a request stays pending, yet the cash is still paid.
 */
#include "game/rewards/ads.hpp"

#include "engine/core/engine.hpp"
#include "engine/services/advert_service.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/rewards/reward_pulse.hpp"
#include "game/road/stored_cash.hpp"

namespace game {
namespace {

constexpr float kInitialiseDelay = 0.01f;  // s of game time after creation
constexpr int kAdvertTypes = engine::kAdvertInterstitial | engine::kAdvertRewardedVideo;

}  // namespace

void Ads::reflect(engine::TypeBuilder<Ads>& t) {
    t.field("appKey", &Ads::appKey)
        .field("Showed", &Ads::Showed)
        .field("reward_button", &Ads::reward_button)
        .field("bank", &Ads::bank)
        .field("reward_text", &Ads::reward_text)
        .field("timer_1", &Ads::timer_1)
        .method("RewardAd", &Ads::RewardAd)
        .method("ShowAd", &Ads::ShowAd);
}

void Ads::start() { startRoutine(initialise()); }

engine::Routine Ads::initialise() {
    co_await engine::WaitForSeconds{kInitialiseDelay};
    if (engine::AdvertService* adverts = engine().platform().adverts) adverts->initialise(appKey, kAdvertTypes);
    // Both draws are made whatever the outcome, so that a seed replays the same way.
    const bool offerReward = engine().random().below(10) > 5;
    if (reward_button) reward_button->setActive(offerReward);
    const bool unasked = engine().random().below(2) == 1;
    if (unasked && engine().time().time > kUnaskedAfter) Showed = false;
}

void Ads::fixedUpdate() {
    if (!Showed) showLoadedAdvert();
    if (reward_button && reward_button->activeInHierarchy()) pulseRewardButton();
}

void Ads::showLoadedAdvert() {
    engine::AdvertService* adverts = engine().platform().adverts;
    if (!adverts) return;
    for (int type : {engine::kAdvertRewardedVideo, engine::kAdvertInterstitial}) {
        if (adverts->isLoaded(type)) {
            // Set before show(), so that a request made from inside that call stays pending.
            Showed = true;
            adverts->show(type);
            return;
        }
    }
}

void Ads::pulseRewardButton() {
    // The scale is 0.8 at 0 s, 1.0 at 0.3 s and 0.8 again at 0.6 s.
    const float scale = rewardButtonScale(engine().time().fixedTime);
    reward_button->transform().setLocalScale({scale, scale, scale});
    if (timer_1 < kCaptionPeriod) {
        timer_1 += engine::Time::kFixedDeltaTime;
        return;
    }
    // A caption other than kCaptionWatch, an authored one included, turns into kCaptionWatch
    // first. The timer stands still while the button is hidden.
    if (reward_text) reward_text->text = reward_text->text == kCaptionWatch ? kCaptionFree : kCaptionWatch;
    timer_1 = 0.0f;
}

void Ads::RewardAd() {
    engine::PrefsStore& prefs = engine().prefs();
    addStoredCash(prefs, kReward);
    // Read back after the payment, so the readout shows the stored total and not just the reward.
    if (bank) bank->text = std::to_string(prefs.getInt("Cash")) + " CR";
    if (reward_button) reward_button->setActive(false);
    Showed = false;
}

void Ads::ShowAd() { Showed = false; }

}  // namespace game
