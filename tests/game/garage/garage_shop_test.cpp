// Buying and installing in the garage: body-kit parts, cars, paint, engines,
// suspension and tracks.

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.hpp"
#include "tests/game/garage/garage_fixture.hpp"

namespace game {
namespace {

using testing::GarageFixture;

// Category numbers as SelectPart takes them; the bumper's number is also its index in part_prices.
constexpr int kCarCategory = 1;
constexpr int kPaintCategory = 2;
constexpr int kFrontBumperCategory = 4;

// Variant n is child n of the group, and it counts as shown when that child's own active flag is
// set. The index is not checked, so it must be below the number of children.
bool shows(const engine::Transform* group, int variant) {
    return group->gameObject().children()[static_cast<std::size_t>(variant)]->activeSelf();
}

struct PriceCase {
    int base;
    int item;
    int price;
};

class PartPrice : public ::testing::TestWithParam<PriceCase> {};

// The price is the base plus half the base per item, cut to a whole number: base 999 with item 1
// gives 998 + 0.5 + 500, that is 1498.5, and so 1498. Base and item are written straight into the
// menu after SelectPart, so ResetPrice has to be called by hand to work the price out from them.
TEST_P(PartPrice, RisesByHalfTheBasePerItemAndDropsTheFraction) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.SelectPart(kFrontBumperCategory);
    menu.part_prices[kFrontBumperCategory] = GetParam().base;
    menu.CurrentIndex = GetParam().item;
    menu.ResetPrice();
    EXPECT_EQ(menu.price, GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(GarageShop, PartPrice,
                         ::testing::Values(PriceCase{1000, 0, 1000}, PriceCase{1000, 1, 1500}, PriceCase{1000, 2, 2000},
                                           PriceCase{1000, 3, 2500}, PriceCase{999, 1, 1498}),
                         [](const auto& info) {
                             return "Base" + std::to_string(info.param.base) + "Item" + std::to_string(info.param.item);
                         });

TEST(GarageShop, BodyKitCategory_ShowsStockThenPricesThenOwned) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.SelectPart(kFrontBumperCategory);
    EXPECT_TRUE(menu.TuningMode);
    EXPECT_EQ(menu.CurrentIndex, 0);
    EXPECT_EQ(menu.price_text->text, "STOCK");
    menu.NextPart();
    // Item 1 on a base of 1200: 1200 + 600.
    EXPECT_EQ(menu.price_text->text, "1800 CR");
    // The key is the car object's name, the part's name and the item number, and 1 marks the item
    // as owned. Writing it here stands for a purchase; the caption follows only when ResetPrice
    // runs again.
    garage.prefs().setInt("Kestrel(Clone)FrontBumper1", 1);
    menu.ResetPrice();
    EXPECT_EQ(menu.price_text->text, "OWNED");
}

TEST(GarageShop, StockPartWithoutTheMoney_IsRefusedAndStaysPreviewed) {
    GarageFixture garage(testing::returningPlayer(1100));  // the stock front bumper is priced at its base, 1200
    MenuNew& menu = garage.menu();
    menu.SelectPart(kFrontBumperCategory);
    // The result is dropped on purpose: this reading clears what the steps above recorded, so the
    // next one holds the clicks of InstallPart alone.
    garage.clicks();
    menu.InstallPart();
    EXPECT_EQ(garage.clicks(), "Error");
    EXPECT_TRUE(menu.TuningMode);
    EXPECT_EQ(garage.prefs().getInt("Cash"), 1100);
    // The key without an item number holds the fitted part. A refused purchase must not create it,
    // not even with the stock value 0.
    EXPECT_FALSE(garage.prefs().hasKey("Kestrel(Clone)FrontBumper"));
}

TEST(GarageShop, BuyingABumper_ChargesStoresAndFitsIt) {
    GarageFixture garage(testing::returningPlayer(5000));
    MenuNew& menu = garage.menu();
    menu.SelectPart(kFrontBumperCategory);
    menu.NextPart();
    garage.clicks();
    menu.InstallPart();
    EXPECT_EQ(garage.clicks(), "Simple Buy");  // the purchase, then the way back
    engine::PrefsStore& prefs = garage.prefs();
    EXPECT_EQ(prefs.getInt("Cash"), 5000 - 1800);
    // Two keys are written: the plain one says which item is fitted, the numbered one says that
    // item 1 is owned. They happen to hold the same value here because the item bought is number
    // 1.
    EXPECT_EQ(prefs.getInt("Kestrel(Clone)FrontBumper"), 1);
    EXPECT_EQ(prefs.getInt("Kestrel(Clone)FrontBumper1"), 1);
    EXPECT_EQ(prefs.pendingCount(), 0u) << "the purchase is on disk at once";
    EXPECT_TRUE(menu.SelectionMode);
    EXPECT_TRUE(shows(garage.car().FrontBumpers, 1));
    EXPECT_EQ(garage.text("Canvas/Header/Cash/Amount"), "3200 $ ");

    // Bought once, it fits again for nothing.
    menu.SelectPart(kFrontBumperCategory);
    menu.NextPart();
    // The numbered key set by the first purchase makes this item owned, so InstallPart fits it
    // without taking another 1800.
    menu.InstallPart();
    EXPECT_EQ(prefs.getInt("Cash"), 3200);
}

TEST(GarageShop, BackingOut_PutsBackThePartTheStoreHolds) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.SelectPart(kFrontBumperCategory);
    menu.NextPart();
    menu.NextPart();
    EXPECT_TRUE(shows(garage.car().FrontBumpers, 2));
    // Ten more steps are meant to overrun the list, so the index has to stop at the last child of
    // the bumper group.
    for (int i = 0; i < 10; ++i) menu.NextPart();
    EXPECT_EQ(menu.CurrentIndex, static_cast<int>(garage.car().FrontBumpers->gameObject().children().size()) - 1)
        << "stepping past the last item changes nothing";
    // Previewing writes nothing to the store. No bumper was installed, so going back shows variant
    // 0 again.
    menu.GoBack();
    EXPECT_TRUE(shows(garage.car().FrontBumpers, 0));
    EXPECT_TRUE(menu.SelectionMode);
    EXPECT_TRUE(menu.CurrentPartName.empty());
}

TEST(GarageShop, BrowsingCars_PreviewsThemAndBackBringsTheStoredCar) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.SelectPart(kCarCategory);
    // Changing the car on show takes frames, so the scene is stepped before the car is looked up
    // again. The price text below needs no such wait for its own sake.
    garage.step(15);
    EXPECT_EQ(garage.car().gameObject().name, "Kestrel(Clone)") << "the category starts at car 0";
    EXPECT_EQ(menu.price_text->text, "OWNED");
    menu.NextPart();
    garage.step(15);
    EXPECT_EQ(garage.car().gameObject().name, "Brawler(Clone)");
    EXPECT_EQ(menu.price_text->text, "18000 CR");
    EXPECT_TRUE(menu.car_stats->activeSelf());
    menu.GoBack();
    garage.step(15);
    EXPECT_EQ(garage.car().gameObject().name, "Kestrel(Clone)");
    EXPECT_EQ(garage.engine().findAllWithTag("Player").size(), 1u) << "each swap takes the old car away";
}

TEST(GarageShop, BuyingACar_SelectsItForEveryLevel) {
    GarageFixture garage(testing::returningPlayer(19000));
    MenuNew& menu = garage.menu();
    menu.SelectPart(kCarCategory);
    menu.NextPart();
    garage.step(15);
    menu.InstallPart();
    garage.step(15);
    // 19000 less the 18000 the second car costs.
    EXPECT_EQ(garage.prefs().getInt("Cash"), 1000);
    // "Car" holds the index of the chosen car, while the key made of the car's object name marks
    // it as owned.
    EXPECT_EQ(garage.prefs().getInt("Car"), 1);
    EXPECT_EQ(garage.prefs().getInt("Brawler(Clone)"), 1);
    EXPECT_EQ(garage.car().gameObject().name, "Brawler(Clone)");
}

// Colours are stored as three floats under the car name, the colour name and a channel letter,
// such as "Kestrel(Clone)BodyColorR". Alpha is not compared. The car name is fixed, so this works
// only while the first car is on show.
void expectStored(engine::PrefsStore& prefs, const std::string& key, const engine::Color& c) {
    EXPECT_FLOAT_EQ(prefs.getFloat("Kestrel(Clone)" + key + "R"), c.r) << key;
    EXPECT_FLOAT_EQ(prefs.getFloat("Kestrel(Clone)" + key + "G"), c.g) << key;
    EXPECT_FLOAT_EQ(prefs.getFloat("Kestrel(Clone)" + key + "B"), c.b) << key;
}

TEST(GarageShop, Paint_IsStoredAsItIsShownAndRimsLeaveTheGlossAlone) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    engine::PrefsStore& prefs = garage.prefs();
    menu.SelectPart(kPaintCategory);
    EXPECT_TRUE(menu.paint_menu->activeSelf());
    expectStored(prefs, "BodyColor", {0.0f, 0.0f, 0.0f, 1.0f});  // entering paints swatch 0 at once
    menu.NextPart();
    menu.NextPart();
    EXPECT_EQ(menu.price_text->text, "Color: 2");
    // No InstallPart is called: stepping to a swatch stores the colour and its gloss at once, and
    // free of charge.
    expectStored(prefs, "BodyColor", menu.colors[2]);
    expectStored(prefs, "BodyColorGloss", menu.colors_gloss[2]);
    EXPECT_FLOAT_EQ(garage.car().BodyColor.r, menu.colors[2].r);

    // From here the same stepping writes under "RimsColor". The body's gloss must still be that of
    // swatch 2, which would fail if painting rims stored a gloss as well.
    menu.SetWheelsPaint();
    menu.NextPart();
    expectStored(prefs, "RimsColor", {1.0f, 1.0f, 1.0f, 1.0f});
    expectStored(prefs, "BodyColorGloss", menu.colors_gloss[2]);
    for (int i = 0; i < 5; ++i) menu.PrevPart();
    EXPECT_EQ(menu.CurrentIndex, 0) << "stepping below swatch 0 does nothing";
}

TEST(GarageShop, Engines_FirstIsOwnedOthersAreBoughtThenFitFree) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    engine::PrefsStore& prefs = garage.prefs();
    menu.GoSelection();
    menu.GoEngineMode();
    EXPECT_EQ(menu.current_engine, 0);
    EXPECT_EQ(menu.engine_price->text, "OWNED");
    EXPECT_EQ(menu.engine_name_text->text, "KT16 Twin Cam");
    // Slot 0 is the lower end, so stepping back neither wraps round to the last engine nor goes
    // negative.
    menu.PrevEngine();
    EXPECT_EQ(menu.current_engine, 0);
    menu.NextEngine();
    EXPECT_EQ(menu.engine_price->text, "4500 CR");
    EXPECT_EQ(menu.engine_power->text, "190 HP");
    EXPECT_GT(menu.dyno_bars.back()->fillAmount, 0.0f) << "the dyno sheet shows the engine";
    EXPECT_EQ(menu.dyno_rpm_labels.front()->text, "1k") << "the rpm axis starts at idle";
    const auto x = [&](std::size_t k) {
        return menu.dyno_rpm_labels[k]->gameObject().getComponent<engine::ui::RectTransform>()->anchoredPosition.x;
    };
    EXPECT_LT(x(0), x(1)) << "labels are spread along the axis";
    EXPECT_EQ(menu.dyno_scale_labels.back()->text, "300") << "the top line is the full scale, in HP";
    EXPECT_NE(menu.dyno_torque->text.find(" Nm @ "), std::string::npos) << menu.dyno_torque->text;

    garage.clicks();
    menu.SelectEngine();
    EXPECT_EQ(garage.clicks(), "Error");
    EXPECT_TRUE(menu.EngineMode);

    // The money is put straight into the store with the menu open, and the next SelectEngine
    // already counts it: 5000 less 4500 leaves 500.
    prefs.setInt("Cash", 5000);
    menu.SelectEngine();
    EXPECT_EQ(prefs.getInt("Cash"), 500);
    EXPECT_EQ(prefs.getInt("Kestrel(Clone)Engine1"), 1);
    // Ownership is kept by slot number, but the fitted engine is stored by its name, so renaming
    // an engine in the data changes what a stored value refers to.
    EXPECT_EQ(prefs.getString("Kestrel(Clone)Engine"), "KT20 Street");
    EXPECT_TRUE(menu.SelectionMode);

    // Entering the mode again starts at slot 0, although slot 1 is the one now fitted.
    menu.GoEngineMode();
    menu.SelectEngine();  // slot 0: owned, not installed
    EXPECT_EQ(prefs.getString("Kestrel(Clone)Engine"), "KT16 Twin Cam");
    EXPECT_EQ(prefs.getInt("Cash"), 500);
    for (int i = 0; i < 10; ++i) menu.NextEngine();
    EXPECT_EQ(menu.current_engine, static_cast<int>(garage.car().Engines.size()) - 1);
}

TEST(GarageShop, SuspensionSliders_StoreEveryChangeForTheCarShown) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.GoSuspensionMode();
    // Setting a slider's value is enough to store it; there is no confirming step as there is for
    // parts and engines.
    menu.camber_slider->setValue(4.0f);
    menu.drop_slider->setValue(-0.05f);
    EXPECT_FLOAT_EQ(garage.prefs().getFloat("Kestrel(Clone)Camber"), 4.0f);
    EXPECT_FLOAT_EQ(garage.prefs().getFloat("Kestrel(Clone)Drop"), -0.05f);
    menu.GoBack();
    EXPECT_TRUE(menu.MainMenuMode);
    // After the revisit the sliders are read through garage.menu() again and not through the
    // reference taken earlier.
    garage.revisit();
    EXPECT_FLOAT_EQ(garage.menu().camber_slider->value(), 4.0f) << "the swap sets the sliders to the car's values";
}

TEST(GarageShop, Tracks_FreeOnesRaceOthersAreBoughtAndLoaded) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.GoTracks();
    EXPECT_EQ(menu.track_price->text, "City1");
    EXPECT_EQ(menu.go_track_text->text, "RACE");
    menu.NextTrack();
    EXPECT_EQ(menu.go_track_text->text, "RACE");
    menu.NextTrack();
    EXPECT_EQ(menu.track_price->text, "20000 CR");
    EXPECT_EQ(menu.go_track_text->text, "BUY");
    // 1000 does not cover 20000, so neither the money nor the track's key changes.
    menu.SelectTrack();
    EXPECT_EQ(garage.prefs().getInt("Track2"), 0);
    EXPECT_EQ(garage.prefs().getInt("Cash"), 1000);
    for (int i = 0; i < 6; ++i) menu.NextTrack();
    EXPECT_EQ(menu.current_track, 4) << "browsing stops at the last track";
    garage.prefs().setInt("Cash", 40000);
    // Track 4 costs 35000, so 40000 leaves 5000. The same call that buys the track also starts it,
    // and the new scene is active one frame later.
    menu.SelectTrack();
    EXPECT_EQ(garage.prefs().getInt("Cash"), 5000);
    EXPECT_EQ(garage.prefs().getInt("Track4"), 1);
    garage.step(1);
    EXPECT_EQ(garage.engine().activeScene().name(), "NightHarbour");
}

}  // namespace
}  // namespace game
