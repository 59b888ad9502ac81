/*
 * Exercises the rewarded adverts from the offer on the button to the cash in the store. A fake
 * advertising network stands in the engine's platform services: the tests decide which advert
 * types are loaded and read back what was initialised and shown. Asking for an advert and showing
 * it are separate steps, as the request waits in Ads until a later frame finds a loaded type, and
 * Showed is false while it waits. Caption timing is measured by counting frames of 0.02 s until a
 * text changes. The pulse functions are tested on their own, without an engine.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/ads.hpp"
#include "game/rewards/register_types.hpp"
#include "game/rewards/reward_pulse.hpp"
#include "game/rewards/watch_video.hpp"
#include "game/rewards/watch_video_button.hpp"
#include "tests/game/rewards/fake_adverts.hpp"

namespace game {
namespace {

class Rewards : public ::testing::Test {
protected:
    Rewards() : engine({COUNTERSTEER_CONTENT_DIR, 3}), store(engine::PrefsStore::inMemory()) {
        engine.setPrefs(store.get());
        engine::ui::registerUiTypes(engine.types());
        registerRewardTypes(engine.types());
        // Connected before a test creates an Ads, so its call to initialise is recorded from the
        // first frame.
        engine.platform().adverts = &adverts;
    }

    engine::ui::Text& label(const std::string& name, const std::string& text) {
        engine::GameObject& object = engine.activeScene().createObject(name);
        auto* t = object.addComponent<engine::ui::Text>();
        t->text = text;
        return *t;
    }

    /// A controller with its free-cash button captioned `caption`.
    Ads& controller(const std::string& caption = Ads::kCaptionFree) {
        engine::GameObject& button = engine.activeScene().createObject("RewardButton");
        auto* text = button.addComponent<engine::ui::Text>();
        text->text = caption;
        // Ads lives on an object of its own, so it goes on running after the reward button is
        // hidden. It also means that a test has to destroy both objects.
        engine::GameObject& object = engine.activeScene().createObject("Ads");
        Ads* ads = object.addComponent<Ads>();
        ads->appKey = "house-key";
        ads->reward_button = &button;
        ads->reward_text.reset(text);
        ads->bank.reset(&label("Bank", ""));
        return *ads;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }

    /// Physics steps until `text` changes (at most 1000).
    int stepsUntilChanged(const engine::ui::Text& text) {
        // A copy and not a reference, as the text is compared with its old value after every step.
        const std::string before = text.text;
        for (int n = 1; n <= 1000; ++n) {
            steps(1);
            // The step that brought the change is counted. If nothing changes within 1000 steps
            // the result is -1, which is far from any expected count and fails the check.
            if (text.text != before) return n;
        }
        return -1;
    }

    engine::Engine engine;
    std::unique_ptr<engine::PrefsStore> store;
    FakeAdverts adverts;
};

TEST_F(Rewards, Ads_InitialisesTheNetworkOnceWithItsKeyAndBothTypes) {
    controller();
    steps(3);
    // Three frames and still a single call, so initialising is not repeated on every update.
    ASSERT_EQ(adverts.initialisedWith.size(), 1u);
    EXPECT_EQ(adverts.initialisedWith[0].appKey, "house-key");
    EXPECT_EQ(adverts.initialisedWith[0].types, 129);
}

// Each entry builds a new controller, which makes its random choices again. 400 entries of 2
// frames take 16 s, so the whole loop stays inside the first 100 s.
TEST_F(Rewards, Ads_OffersTheRewardButtonFourTimesInTen_AndNothingUnaskedInTheFirst100s) {
    constexpr int kEntries = 400;
    int offered = 0;
    int unasked = 0;
    for (int i = 0; i < kEntries; ++i) {
        Ads& ads = controller();
        steps(2);
        offered += ads.reward_button->activeSelf() ? 1 : 0;
        // Showed being false right after the start means that an advert was requested without the
        // player pressing anything.
        unasked += ads.Showed ? 0 : 1;
        engine.destroy(ads.gameObject());
        engine.destroy(*ads.reward_button);
    }
    // Expected are 160 offers. The spread of such a count is about 10, so a margin of 40 is
    // roughly four times that and chance alone should hardly ever break it.
    EXPECT_NEAR(offered, kEntries * 4 / 10, 40);
    EXPECT_EQ(unasked, 0);
}

TEST_F(Rewards, Ads_AfterTheFirst100sHalfTheEntriesAskForAnAdvert) {
    // Sets the clock past the 100 s limit directly, so no thousands of frames are needed to get
    // there.
    engine.time().time = 120.0;
    constexpr int kEntries = 400;
    int unasked = 0;
    for (int i = 0; i < kEntries; ++i) {
        Ads& ads = controller();
        steps(2);
        unasked += ads.Showed ? 0 : 1;
        engine.destroy(ads.gameObject());
        engine.destroy(*ads.reward_button);
    }
    EXPECT_NEAR(unasked, kEntries / 2, 40);
}

TEST_F(Rewards, RewardAd_PaysWithNoAdvertLoaded_AndShowsOneAsSoonAsItLoads) {
    store->setInt("Cash", 1200);
    Ads& ads = controller();
    steps(2);
    // The button is offered by chance, so it is switched on here; otherwise its being hidden
    // afterwards would prove nothing.
    ads.reward_button->setActive(true);
    ads.RewardAd();
    // The payment of 500 is made at once, 1200 to 1700, and does not wait for an advert.
    EXPECT_EQ(store->getInt("Cash"), 1700);
    EXPECT_EQ(ads.bank->text, "1700 CR");
    EXPECT_FALSE(ads.reward_button->activeSelf());
    // Nothing is loaded for 20 frames, and the request must survive them and not be dropped.
    steps(20);
    EXPECT_TRUE(adverts.shown.empty());
    EXPECT_FALSE(ads.Showed);
    adverts.loaded.insert(engine::kAdvertInterstitial);
    steps(1);
    EXPECT_EQ(adverts.shown, std::vector<int>{engine::kAdvertInterstitial});
    EXPECT_TRUE(ads.Showed);
    // Once shown, the request is closed and further frames show nothing more.
    steps(5);
    EXPECT_EQ(adverts.shown.size(), 1u);
}

TEST_F(Rewards, Ads_PrefersARewardedVideoToAnInterstitial) {
    Ads& ads = controller();
    steps(2);
    // Both types are ready before the request, so the order of preference decides and not the
    // order of loading.
    adverts.loaded = {engine::kAdvertInterstitial, engine::kAdvertRewardedVideo};
    ads.ShowAd();
    steps(1);
    EXPECT_EQ(adverts.shown, std::vector<int>{engine::kAdvertRewardedVideo});
}

TEST_F(Rewards, Ads_RewardCaptionKeepsItsSceneTextFor2s_ThenAlternates) {
    Ads& ads = controller("TAKE\nCASH");
    steps(2);
    ads.reward_button->setActive(true);
    // The setup frames have already advanced the timer, so it is reset to count the full 2 s from
    // here.
    ads.timer_1 = 0.0f;
    // 2 s are 100 frames, and the change comes on the one that passes the limit, the 101st. The
    // margin of 1 allows for rounding in the summed steps.
    EXPECT_NEAR(stepsUntilChanged(*ads.reward_text), 101, 1);
    EXPECT_EQ(ads.reward_text->text, Ads::kCaptionWatch);
    EXPECT_NEAR(stepsUntilChanged(*ads.reward_text), 101, 1);
    EXPECT_EQ(ads.reward_text->text, Ads::kCaptionFree);
}

TEST_F(Rewards, WatchVideo_StartsWithGet_AlternatesEvery1point5s_AndShowAdPaysAndHides) {
    Ads& ads = controller();
    engine::GameObject& object = engine.activeScene().createObject("WatchVideo");
    auto* watch = object.addComponent<WatchVideo>();
    watch->ads_manager.reset(&ads);
    watch->text.reset(&label("Caption", ""));
    watch->Bank.reset(&label("Cash", ""));
    steps(1);
    EXPECT_EQ(watch->text->text, WatchVideo::kCaptionGet);
    // 1.5 s are 75 frames, with the change on the next one.
    EXPECT_NEAR(stepsUntilChanged(*watch->text), 76, 1);
    EXPECT_EQ(watch->text->text, WatchVideo::kCaptionWatch);
    EXPECT_NEAR(stepsUntilChanged(*watch->text), 76, 1);
    EXPECT_EQ(watch->text->text, WatchVideo::kCaptionGet);

    // One call does four things: it pays 500 into the store, writes the new sum to the label,
    // hides its own object and leaves a request open in Ads, which is why Showed is false with
    // nothing loaded.
    watch->ShowAd();
    EXPECT_EQ(store->getInt("Cash"), 500);
    EXPECT_EQ(watch->Bank->text, "500$");
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FALSE(ads.Showed);
}

// Here the order is the reverse of WatchVideo, with the watch caption first, and the period is 2
// s.
TEST_F(Rewards, WatchVideoButton_ShowsWatchVideoFirst_ThenGetFreeEvery2s) {
    engine::GameObject& object = engine.activeScene().createObject("Label");
    auto* button = object.addComponent<WatchVideoButton>();
    button->text.reset(&label("Text", ""));
    steps(1);
    EXPECT_EQ(button->text->text, WatchVideoButton::kCaptionWatch);
    EXPECT_NEAR(stepsUntilChanged(*button->text), 101, 1);
    EXPECT_EQ(button->text->text, WatchVideoButton::kCaptionGet);
    EXPECT_NEAR(stepsUntilChanged(*button->text), 101, 1);
    EXPECT_EQ(button->text->text, WatchVideoButton::kCaptionWatch);
}

// Both functions depend on the time alone. The sampling step of 0.013 does not divide the periods
// of 0.6 and 0.4 s evenly, so successive periods are sampled at different points.
TEST(RewardPulse, ButtonScalesStayInRange_AndRepeatWithTheirPeriods) {
    for (double t = 0.0; t < 3.0; t += 0.013) {
        EXPECT_GE(rewardButtonScale(t), 0.8f - 1e-5f);
        EXPECT_LE(rewardButtonScale(t), 1.0f + 1e-5f);
        EXPECT_NEAR(rewardButtonScale(t), rewardButtonScale(t + 0.6), 1e-4);
        EXPECT_GE(watchVideoBounce(t), -1e-5f);
        EXPECT_LE(watchVideoBounce(t), 0.1f + 1e-5f);
        EXPECT_NEAR(watchVideoBounce(t), watchVideoBounce(t + 0.4), 1e-4);
    }
    // Both peaks lie at half the period: 1.0 at 0.3 s and 0.1 at 0.2 s.
    EXPECT_NEAR(rewardButtonScale(0.3), 1.0f, 1e-5);
    EXPECT_NEAR(watchVideoBounce(0.2), 0.1f, 1e-5);
}

}  // namespace
}  // namespace game
