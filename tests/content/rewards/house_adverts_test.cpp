/*
 * Drives the built-in adverts through a headless engine in 0.02 s frames, and checks the pictures
 * drawn for them. A test initialises the adverts with a mask of types, lets about three seconds
 * pass for loading, shows one and closes it through its button, a key or close(). While an advert
 * is up it holds the time scale, the listener volume and the keys, so the tests compare that
 * engine state before, during and after.
 */
#include <gtest/gtest.h>

#include "content/rewards/advert_art.hpp"
#include "content/rewards/house_adverts.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/register_ui_types.hpp"

namespace content::rewards {
namespace {

/// What a scene beneath the advert does with its keys: counts the presses it sees.
class KeyWatcher : public engine::Reflected<KeyWatcher, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "KeyWatcher";
    void update(float) override {
        for (engine::Key key : {engine::Key::Escape, engine::Key::C, engine::Key::Return}) {
            // getKeyDown is true only in the frame a key goes down, so a held key adds one press,
            // not one per frame.
            if (engine().input().getKeyDown(key)) ++presses;
        }
    }
    int presses = 0;
};

class HouseAdvertsTest : public ::testing::Test {
protected:
    HouseAdvertsTest() : engine({COUNTERSTEER_CONTENT_DIR, 1}) {
        engine::ui::registerUiTypes(engine.types());
        engine.addSystem(adverts);
    }

    // Waits on unscaled time, because an advert sets the time scale to 0 and a wait on game time
    // would then never end. The 1e-6 keeps rounding in the summed frame times from adding an extra
    // frame.
    void seconds(double s) {
        const double until = engine.time().unscaledTime + s;
        while (engine.time().unscaledTime + 1e-6 < until) engine.frame(0.02f);
    }
    engine::GameObject* overlay() { return engine.find("AdvertOverlay(Clone)"); }
    // Call it only while an advert is up, since overlay() is dereferenced unchecked. It invokes
    // the click handler directly, with no pointer or hit test involved. A failed ASSERT here
    // leaves only this helper, not the calling test.
    void pressClose() {
        engine::GameObject* close = overlay()->find("Close");
        ASSERT_TRUE(close);
        close->getComponent<engine::ui::Button>()->onClick.invoke();
    }

    // Declared before adverts, which is constructed from it.
    engine::Engine engine;
    HouseAdverts adverts{engine, {HouseAdvert{"", {}, "KESTREL", "In the garage now."}}};
};

TEST_F(HouseAdvertsTest, LoadsAFewSecondsAfterInitialise_OnlyTheTypesAskedFor) {
    EXPECT_FALSE(adverts.isLoaded(engine::kAdvertRewardedVideo));
    adverts.initialise("key", engine::kAdvertRewardedVideo);
    // Together with the 0.2 s below this brackets the load time: not ready at 2.9 s, ready at 3.1
    // s.
    seconds(2.9);
    EXPECT_FALSE(adverts.isLoaded(engine::kAdvertRewardedVideo));
    seconds(0.2);
    EXPECT_TRUE(adverts.isLoaded(engine::kAdvertRewardedVideo));
    EXPECT_FALSE(adverts.isLoaded(engine::kAdvertInterstitial));
    EXPECT_FALSE(adverts.show(engine::kAdvertInterstitial));
}

TEST_F(HouseAdvertsTest, RewardedVideo_StopsTheGame_ClosesOnlyAfterItsClip_AndGivesTheGameBackAsItWas) {
    // Values other than the default, so that an advert which reset them to 1 instead of restoring
    // them would be caught. The load also has to run on unscaled time: 3.1 s here is only 1.55 s
    // of game time.
    engine.time().timeScale = 0.5f;
    engine.setListenerVolume(0.7f);
    adverts.initialise("key", 129);
    seconds(3.1);
    ASSERT_TRUE(adverts.show(engine::kAdvertRewardedVideo));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_EQ(engine.listenerVolume(), 0.0f);
    ASSERT_TRUE(overlay());
    EXPECT_FALSE(adverts.isLoaded(engine::kAdvertInterstitial)) << "one advert at a time";

    const double gameTime = engine.time().time;
    // close() is refused at 9.8 s and the button works at 10.1 s, so the clip's end lies between
    // the two.
    seconds(9.8);
    adverts.close();
    EXPECT_TRUE(adverts.showing()) << "the clip has not finished";
    EXPECT_EQ(engine.time().time, gameTime);
    seconds(0.3);
    pressClose();
    EXPECT_FALSE(adverts.showing());
    EXPECT_EQ(engine.time().timeScale, 0.5f);
    EXPECT_EQ(engine.listenerVolume(), 0.7f);
    // showing() turns false at once; the overlay object is given one more frame to disappear.
    engine.frame(0.02f);
    EXPECT_FALSE(overlay());
}

TEST_F(HouseAdvertsTest, Interstitial_ClosesAfter3s_AndTheTypeLoadsAgainLater) {
    adverts.initialise("key", 129);
    seconds(3.1);
    ASSERT_TRUE(adverts.show(engine::kAdvertInterstitial));
    seconds(3.1);
    pressClose();
    EXPECT_FALSE(adverts.showing());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // Showing an advert uses up its own type only; the rewarded video loaded earlier is still
    // there. The interstitial is back by 27 s after closing, which is 30.1 s after it was shown.
    EXPECT_FALSE(adverts.isLoaded(engine::kAdvertInterstitial));
    EXPECT_TRUE(adverts.isLoaded(engine::kAdvertRewardedVideo));
    seconds(27.0);
    EXPECT_TRUE(adverts.isLoaded(engine::kAdvertInterstitial));
}

TEST_F(HouseAdvertsTest, WhileShowing_KeysReachOnlyTheAdvert_BackClosesItOnceOffered) {
    engine.types().add<KeyWatcher>();
    auto* beneath = engine.activeScene().createObject("Menu").addComponent<KeyWatcher>();
    // One frame with the key down and one with it up, so each tap makes a fresh press even when
    // the same key is tapped again.
    const auto tap = [&](engine::Key key) {
        engine.input().setKey(key, true);
        engine.frame(0.02f);
        engine.input().setKey(key, false);
        engine.frame(0.02f);
    };
    adverts.initialise("key", 129);
    seconds(3.1);
    tap(engine::Key::Escape);
    ASSERT_EQ(beneath->presses, 1) << "with no advert up the scene has its keys";

    ASSERT_TRUE(adverts.show(engine::kAdvertInterstitial));
    // Three taps take six frames, 0.12 s, well short of the 3 s after which closing is offered.
    for (engine::Key key : {engine::Key::Escape, engine::Key::C, engine::Key::Return}) tap(key);
    EXPECT_TRUE(adverts.showing()) << "back does nothing before the close button is offered";
    seconds(3.1);
    tap(engine::Key::C);  // pad B
    EXPECT_FALSE(adverts.showing());
    // Still 1: neither the three ignored taps nor the C that closed the advert was counted,
    // although the tap's second frame runs after closing.
    EXPECT_EQ(beneath->presses, 1) << "no press went through to the scene beneath";
    tap(engine::Key::Escape);
    EXPECT_EQ(beneath->presses, 2) << "the scene has its keys back";
}

TEST(AdvertArt, EveryPictureIsMade_AndCarsStandOutOfTheirBackdrop) {
    for (const AdvertArt& art : advertArt()) {
        const engine::render::Image picture = advertPicture(art.name, 192, 108, art.name == "Volt");
        ASSERT_EQ(picture.width, 192) << art.name;
        ASSERT_EQ(picture.height, 108) << art.name;
    }
    // The car fills the middle of the frame; the backdrop's corners stay dark.
    const engine::render::Image kestrel = advertPicture("Kestrel", 192, 108, false);
    // A box centred across the 192 pixel width, 80..112 around 96.
    const glm::vec4 middle = kestrel.meanColour(80, 40, 112, 60);
    const glm::vec4 corner = kestrel.meanColour(0, 0, 16, 16);
    EXPECT_GT(middle.r, corner.r + 0.3f);
    EXPECT_THROW(advertPicture("Nothing", 16, 16, false), std::invalid_argument);
}

}  // namespace
}  // namespace content::rewards
