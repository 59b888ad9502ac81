// The classic car shop on a small scene of its own: three cars priced 0,
// 6000 and 50000, a three-entry main menu and the colour grid, 16 icons a row.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/garage/menu.hpp"
#include "game/garage/register_types.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/register_types.hpp"

namespace game {
namespace {

// Runs a real engine on a small scene with a store that lives in memory. A test first fills the
// store, then calls open(), since the menu reads its starting state from the store as the scene
// loads; until then menu is null.
class Shop : public ::testing::Test {
protected:
    Shop() : engine(engine::EngineOptions{COUNTERSTEER_TEST_DATA_DIR}), store(engine::PrefsStore::inMemory()), ui(engine, fonts()) {
        engine.setPrefs(store.get());
        // The component types have to be registered before a scene is loaded, because the scene's
        // objects are built from them.
        engine::ui::registerUiTypes(engine.types());
        registerVehicleTypes(engine.types());
        registerGarageTypes(engine.types());
        engine.addSystem(ui);
        engine.setUrlOpener([this](const std::string& address) { opened.push_back(address); });
    }
    // Members are destroyed in reverse order, so ui goes before engine. It is taken out of the
    // engine first, or the engine would be left with a system that no longer exists.
    ~Shop() override { engine.removeSystem(ui); }
    static engine::ui::FontLibrary& fonts() {
        // Built on first use and then shared by every test in the program that uses this fixture.
        static engine::ui::FontLibrary library;
        return library;
    }
    void open() {
        engine.loadSceneNow("shop");
        // One frame runs before the menu is looked up, so the tests see the scene after its first
        // update.
        steps(1);
        menu = engine.find("Menu")->getComponent<Menu>();
    }
    void steps(int n) {
        // Each frame is 0.02 seconds, so 50 steps are one second of game time.
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }
    /// One key (or pad button) down for a frame, then up for a few, so the pages settle.
    void press(engine::Key key) {
        engine.input().setKey(key, true);
        steps(1);
        engine.input().setKey(key, false);
        steps(3);
    }
    std::string text(const char* path) { return engine.activeScene().find(path)->getComponent<engine::ui::Text>()->text; }
    bool shown(const char* path) {
        engine::GameObject* o = engine.activeScene().find(path);
        // A path that finds nothing counts as not shown. text() makes no such allowance and needs
        // an object that exists and has a Text.
        return o && o->activeInHierarchy();
    }
    // Goes through menu->car on each call, so it follows the car now on show. It needs open() to
    // have run.
    Car& car() { return *menu->car->getComponent<Car>(); }
    engine::GameObject& strip() { return *engine.activeScene().find("Canvas/PaintPage/colors"); }
    /// A store that has bought the starter car here and holds `cash`.
    void returning(int cash, int myCar = 0) {
        // "NewGame" keeps the menu from handing out the starting 10000, and "FirstCar" makes it
        // open on the main menu instead of the car page. Call this before open().
        store->setInt("NewGame", 1);
        store->setInt("FirstCar", 1);
        store->setInt("Alpha(Clone)", 1);
        store->setInt("Cash", cash);
        store->setInt("MyCar", myCar);
    }

    engine::Engine engine;
    std::unique_ptr<engine::PrefsStore> store;
    engine::ui::UiSystem ui;
    Menu* menu = nullptr;
    std::vector<std::string> opened;
};

TEST_F(Shop, FreshStore_GetsTenThousandAndOpensOnTheCarPage) {
    open();
    EXPECT_EQ(store->getInt("Cash"), 10000);
    EXPECT_EQ(store->getInt("NewGame"), 1);
    EXPECT_TRUE(menu->carsmode);
    EXPECT_FALSE(menu->menumode);
    EXPECT_EQ(menu->button_index, 0);
    EXPECT_TRUE(shown("Canvas/CarsPage"));
    EXPECT_FALSE(shown("Canvas/MainMenu"));
    EXPECT_EQ(text("Canvas/Bank"), "10000 CR");
    EXPECT_EQ(text("Canvas/CarName"), "ALPHA") << "upper case, without \"(Clone)\"";
    EXPECT_EQ(text("Canvas/CarsPage/PriceTag/Price"), "0 CR");
    EXPECT_TRUE(shown("Canvas/CarsPage/PriceTag")) << "the starter is not owned yet";
    EXPECT_FALSE(car().Driveble);
    EXPECT_EQ(menu->car->transform().position(), (engine::Vec3{1, 0, 2}));

    menu->Back();
    EXPECT_TRUE(menu->carsmode) << "no leaving before a first car is bought";
    // The starter costs 0, so this is a purchase that leaves the 10000 untouched. It sets
    // "FirstCar", which is what lets the player leave the page from now on.
    menu->SelectCar();
    EXPECT_EQ(store->getInt("FirstCar"), 1);
    EXPECT_EQ(store->getInt("Alpha(Clone)"), 1);
    EXPECT_EQ(store->getInt("Cash"), 10000);
    EXPECT_TRUE(menu->menumode);
    EXPECT_FALSE(menu->carsmode);
    EXPECT_EQ(store->pendingCount(), 0) << "the purchase is on disk at once";
}

TEST_F(Shop, AStoreThatPlayedTheGarage_KeepsItsMoney) {
    // "NewGame" alone decides about the starting money. "FirstCar" is left unset, so the car page
    // still opens.
    store->setInt("NewGame", 1);
    store->setInt("Cash", 1000);
    open();
    EXPECT_EQ(store->getInt("Cash"), 1000);
    EXPECT_TRUE(menu->carsmode) << "no car bought here yet";
}

TEST_F(Shop, Buying_TakesThePriceOnlyWhenTheMoneyCoversIt) {
    returning(10000);
    open();
    EXPECT_TRUE(menu->menumode);
    menu->GoCarShop();
    menu->NextButton();
    menu->NextButton();
    EXPECT_EQ(text("Canvas/CarName"), "CHARLIE");
    // A refusal leaves the page, the money, the ownership key and "MyCar" all as they were, which
    // the next lines check one by one.
    menu->SelectCar();
    EXPECT_TRUE(menu->carsmode) << "50000 is more than 10000: nothing happens";
    EXPECT_EQ(store->getInt("Cash"), 10000);
    EXPECT_EQ(store->getInt("Charlie(Clone)"), 0);
    EXPECT_EQ(store->getInt("MyCar"), 0);

    menu->PrevButton();
    EXPECT_EQ(text("Canvas/CarsPage/PriceTag/Price"), "6000 CR");
    // One step back is car 1 at 6000, and 10000 less 6000 leaves 4000.
    menu->SelectCar();
    EXPECT_EQ(store->getInt("Cash"), 4000);
    EXPECT_EQ(store->getInt("Bravo(Clone)"), 1);
    EXPECT_EQ(store->getInt("MyCar"), 1);
    EXPECT_TRUE(menu->menumode);
    EXPECT_EQ(text("Canvas/Bank"), "4000 CR");
}

TEST_F(Shop, SelectingAnOwnedCar_OnlyMakesItMyCar) {
    // 300 is far below Charlie's 50000, so the selection can only succeed if ownership is looked
    // at before the money.
    returning(300);
    store->setInt("Charlie(Clone)", 1);
    open();
    menu->GoCarShop();
    menu->NextButton();
    menu->NextButton();
    steps(1);
    EXPECT_FALSE(shown("Canvas/CarsPage/PriceTag")) << "owned: no price";
    menu->SelectCar();
    EXPECT_EQ(store->getInt("Cash"), 300);
    EXPECT_EQ(store->getInt("MyCar"), 2);
    EXPECT_TRUE(menu->menumode);
}

TEST_F(Shop, AStoredCarThatIsNotListed_ShowsCarZero) {
    // The list has three cars, 0 to 2, so a stored 9 falls outside it. Both the car on show and
    // the index on the car page must fall back to 0.
    returning(0, 9);
    open();
    EXPECT_EQ(text("Canvas/CarName"), "ALPHA");
    menu->GoCarShop();
    EXPECT_EQ(menu->button_index, 0);
}

TEST_F(Shop, ColourTable_GridFillsFrom125Down) {
    open();
    struct Entry {
        int index;
        engine::Color colour;
    };
    // Entries 1 to 125 are a grid of five levels per channel, 0.2 apart. Write 125 minus the index
    // in base 5 and the digits are red, green and blue: entry 2 gives 123, digits 4 4 3, so (0.8,
    // 0.8, 0.6); entry 120 gives 5, digits 0 1 0, so (0, 0.2, 0). Entry 0 is an extra black
    // outside the grid, and entry 126 is never filled, so even its alpha is 0.
    for (const Entry& e : {Entry{0, {0, 0, 0, 1}}, Entry{1, {0.8f, 0.8f, 0.8f, 1}}, Entry{2, {0.8f, 0.8f, 0.6f, 1}},
                           Entry{120, {0, 0.2f, 0, 1}}, Entry{124, {0, 0, 0.2f, 1}}, Entry{125, {0, 0, 0, 1}}, Entry{126, {0, 0, 0, 0}}}) {
        const engine::Color& c = menu->colors.at(static_cast<std::size_t>(e.index));
        EXPECT_NEAR(c.r, e.colour.r, 1e-6f) << e.index;
        EXPECT_NEAR(c.g, e.colour.g, 1e-6f) << e.index;
        EXPECT_NEAR(c.b, e.colour.b, 1e-6f) << e.index;
        EXPECT_NEAR(c.a, e.colour.a, 1e-6f) << e.index;
    }
}

TEST_F(Shop, Painting_StoresTheBodyColour_NotOnTheCarOnShow) {
    returning(0);
    open();
    // A copy, to be compared after painting: PaintNow writes the store and leaves the car on show
    // as it is.
    const engine::Color before = car().BodyColor;
    menu->PaintNow(1);
    EXPECT_FLOAT_EQ(store->getFloat("Alpha(Clone)BodyColorR"), 0.8f);
    EXPECT_FLOAT_EQ(store->getFloat("Alpha(Clone)BodyColorB"), 0.8f);
    menu->PaintNow(126);
    EXPECT_FLOAT_EQ(store->getFloat("Alpha(Clone)BodyColorG"), 0.0f) << "the unset last entry stores black";
    EXPECT_EQ(car().BodyColor, before);
    // The table runs from 0 to 126, so these are the first index beyond each end.
    menu->PaintNow(127);
    menu->PaintNow(-1);  // not in the table: nothing
}

TEST_F(Shop, Icons_OneACopyOfTheTemplate_TintedAndBoundToTheirColour) {
    returning(0);
    open();
    steps(1);
    const auto& icons = strip().children();
    // One icon for each of the 127 colours. Had the template stayed in the strip there would be
    // 128 children, and every icon's position would no longer match its colour index.
    ASSERT_EQ(icons.size(), 127u) << "the template is gone";
    const auto* second = icons[1]->getComponent<engine::ui::Image>();
    // The icon is tinted with the table colour divided by 1.6, so 0.8 shows as 0.5. The press
    // below still stores the undivided 0.8.
    EXPECT_NEAR(second->color.r, 0.8f / 1.6f, 1e-6f);
    EXPECT_FLOAT_EQ(second->color.a, 1.0f);
    EXPECT_EQ(icons[1]->name, "Swatch(Clone)");

    // The click goes through the UI system, so the paint page has to be open and have had a frame
    // before an icon can be pressed.
    menu->GoPaint();
    steps(1);
    ASSERT_EQ(ui.click(*icons[1]), "") << "any icon of the grid takes a press";
    EXPECT_FLOAT_EQ(store->getFloat("Alpha(Clone)BodyColorR"), 0.8f);
    EXPECT_EQ(menu->button_index, 1) << "the pressed icon becomes the chosen one";
}

TEST_F(Shop, MainMenu_ChosenEntryGrowsTo28_TheStripSlidesToIt) {
    returning(0);
    open();
    menu->NextButton();
    // Size and position ease towards their targets, so the test waits 1.2 seconds of game time
    // before it measures them.
    steps(60);
    auto size = [&](const char* path) { return engine.find(path)->getComponent<engine::ui::Text>()->fontSize; };
    EXPECT_FLOAT_EQ(size("Canvas/MainMenu/Paint"), 28.0f) << "a step under one point is dropped";
    EXPECT_FLOAT_EQ(size("Canvas/MainMenu/Shop"), 20.0f);
    EXPECT_FLOAT_EQ(engine.find("Canvas/MainMenu/Shop")->getComponent<engine::ui::Text>()->color.a, 0.5f);
    // An entry that is not chosen has its button switched off, so it takes no press until it is
    // chosen.
    EXPECT_FALSE(engine.find("Canvas/MainMenu/Shop")->getComponent<engine::ui::Button>()->enabled());
    EXPECT_NEAR(engine.find("Canvas/MainMenu")->getComponent<engine::ui::RectTransform>()->anchoredPosition.x, -200.0f, 1.0f);

    // From entry 1 the first step reaches 2 and the second is ignored. Of the three steps back
    // below, the third is ignored in the same way at 0.
    menu->NextButton();
    menu->NextButton();
    EXPECT_EQ(menu->button_index, 2) << "no further than the last entry";
    menu->PrevButton();
    menu->PrevButton();
    menu->PrevButton();
    EXPECT_EQ(menu->button_index, 0);
}

TEST_F(Shop, PaintPage_ChosenIconEasesToFullSize_InARing_TheOthersTo70Percent) {
    returning(0);
    open();
    menu->GoPaint();
    menu->NextButton();
    menu->NextButton();
    // The scale eases as well; 80 frames are 1.6 seconds, enough to come within a thousandth of
    // the target.
    steps(80);
    const auto& icons = strip().children();
    EXPECT_NEAR(icons[2]->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(icons[3]->transform().localScale().y, 0.7f, 1e-3f);
    const auto* chosen = icons[2]->getComponent<engine::ui::Image>();
    const auto* other = icons[3]->getComponent<engine::ui::Image>();
    EXPECT_GT(chosen->edgeWidth, other->edgeWidth);
    EXPECT_FLOAT_EQ(other->edgeWidth, 3.0f) << "the others keep the template's edge";
    EXPECT_FLOAT_EQ(other->edgeColor.a, 0.35f);
    EXPECT_NEAR(strip().getComponent<engine::ui::RectTransform>()->anchoredPosition.x, 0.0f, 1e-3f)
        << "the whole grid is in view; it does not slide";
    menu->Back();
    EXPECT_TRUE(menu->menumode);
    // The chosen colour was 2. Going back resets the index, since the same button_index serves the
    // main menu, the car page and the paint page.
    EXPECT_EQ(menu->button_index, 0);
    EXPECT_EQ(menu->target_menu, menu->main_menu);
}

TEST_F(Shop, Leaving_DrivesInCity1_OrOpensTheFullEditionsPage) {
    returning(0);
    open();
    menu->ProVerision();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/full"}));
    menu->GoCity();
    // GoCity only asks for the scene; it becomes the active one in the next frame.
    steps(1);
    EXPECT_EQ(engine.activeScene().name(), "City1");
}

// --- keyboard and pad -------------------------------------------------------

struct KeyCase {
    // Also used as the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    void (*page)(Menu&);  ///< the page the keys start on
    std::vector<engine::Key> keys;
    // Runs once after the last key, with the menu and the store as the keys left them.
    std::function<void(const Menu&, engine::PrefsStore&)> check;
};

using K = engine::Key;
void mainMenu(Menu&) {}
void carPage(Menu& m) { m.GoCarShop(); }
void paintPage(Menu& m) { m.GoPaint(); }
/// Column 15 of row 6, above the 15-icon last row.
void endOfSixthRow(Menu& m) {
    // Opening the page puts the choice at 0, so the index is set after it. Here 6 * 16 + 15 = 111.
    m.GoPaint();
    m.button_index = 111;
}
void lastIcon(Menu& m) {
    m.GoPaint();
    // The last of 127 icons: seven full rows of 16 end at 111, and the last row holds 112 to 126.
    m.button_index = 126;
}

// Adds the parameter to the existing fixture. WithParamInterface is used because Shop already
// derives from Test, and TestWithParam would bring in a second one.
class ShopKeys : public Shop, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ShopKeys, MovesAndPresses) {
    returning(10000);
    open();
    GetParam().page(*menu);
    // The page is opened by a direct call, so it gets a few frames to settle before the first key
    // arrives.
    steps(3);
    for (K key : GetParam().keys) press(key);
    GetParam().check(*menu, *store);
}

// Space and C are the keys that the pad's A and B buttons arrive as. On the paint page a row is 16
// icons: Right, Down, Down, Up goes 1, 17, 33, 17. Nine presses of Down from 0 stop at 7 * 16 =
// 112, and Down from 111 would reach 127, one past the end, so it settles on 126.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopKeys,
    ::testing::Values(
        KeyCase{"RightChoosesTheNextEntry_ReturnOpensIt", mainMenu, {K::Right, K::Return},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_TRUE(m.paintmode); }},
        KeyCase{"LeftStopsAtTheFirstEntry_PadAOpensIt", mainMenu, {K::Right, K::Left, K::Left, K::Space},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_TRUE(m.carsmode); }},
        KeyCase{"PadBOnTheMainMenu_StaysThere", mainMenu, {K::C},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_TRUE(m.menumode); }},
        KeyCase{"CarPage_RightShowsTheNextCar_ReturnBuysIt", carPage, {K::Right, K::Return},
                [](const Menu& m, engine::PrefsStore& s) {
                    // Right moves from the starter to car 1, and Return then presses Select, which
                    // has the focus when the page opens. The 10000 in the store cover its 6000.
                    EXPECT_EQ(s.getInt("Bravo(Clone)"), 1);
                    EXPECT_EQ(s.getInt("MyCar"), 1);
                    EXPECT_TRUE(m.menumode);
                }},
        KeyCase{"CarPage_DownFocusesBack", carPage, {K::Right, K::Down, K::Return},
                [](const Menu& m, engine::PrefsStore& s) {
                    EXPECT_EQ(s.getInt("Bravo(Clone)"), 0) << "Back, not Select, was pressed";
                    EXPECT_TRUE(m.menumode);
                }},
        KeyCase{"CarPage_UpWrapsToBack", carPage, {K::Up, K::Return},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_TRUE(m.menumode); }},
        KeyCase{"CarPage_EscapeGoesBack", carPage, {K::Escape},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_TRUE(m.menumode); }},
        KeyCase{"PaintPage_RightThenReturnPaintsThatColour", paintPage, {K::Right, K::Return},
                [](const Menu& m, engine::PrefsStore& s) {
                    EXPECT_FLOAT_EQ(s.getFloat("Alpha(Clone)BodyColorR"), 0.8f);
                    // Painting does not close the page, unlike buying a car, so several colours
                    // can be tried in a row.
                    EXPECT_TRUE(m.paintmode);
                }},
        KeyCase{"PaintPage_DownMovesARow_ReturnPaintsThere", paintPage, {K::Down, K::Return},
                [](const Menu& m, engine::PrefsStore& s) {
                    EXPECT_EQ(m.button_index, 16);
                    EXPECT_FLOAT_EQ(s.getFloat("Alpha(Clone)BodyColorG"), 0.2f) << "entry 16 is (0.8, 0.2, 0.8)";
                    EXPECT_TRUE(m.paintmode);
                }},
        KeyCase{"PaintPage_RightDownUp_ComesBackAboveIt", paintPage, {K::Right, K::Down, K::Down, K::Up},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_EQ(m.button_index, 17); }},
        KeyCase{"PaintPage_UpAndLeftStopAtTheTopLeftIcon", paintPage, {K::Up, K::Left},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_EQ(m.button_index, 0); }},
        KeyCase{"PaintPage_DownStopsAtTheLastRow", paintPage,
                {K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_EQ(m.button_index, 112); }},
        KeyCase{"PaintPage_DownIntoTheShortLastRow_LandsOnItsLastIcon", endOfSixthRow, {K::Down},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_EQ(m.button_index, 126); }},
        KeyCase{"PaintPage_RightStopsAtTheLastIcon", lastIcon, {K::Right},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_EQ(m.button_index, 126); }},
        KeyCase{"PaintPage_PadBGoesBack", paintPage, {K::Right, K::C},
                [](const Menu& m, engine::PrefsStore&) { EXPECT_TRUE(m.menumode); }}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.what); });

TEST_F(Shop, Keys_AFreshStoreCannotLeaveTheCarPageBeforeBuying) {
    // The store is left empty, so the menu opens on the car page and "FirstCar" is not set.
    open();
    press(engine::Key::Escape);
    EXPECT_TRUE(menu->carsmode);
    EXPECT_FALSE(engine.quitRequested()) << "Escape leaves the game only from the main menu";
    press(engine::Key::Return);
    EXPECT_TRUE(menu->menumode) << "Select buys the free starter";
    press(engine::Key::Escape);
    EXPECT_TRUE(engine.quitRequested()) << "the back key on the main menu";
}

TEST_F(Shop, Keys_TheStickBrowsesOncePerPush) {
    returning(0);
    open();
    engine.input().setControllerAxis("Horizontal", 0.9f);
    // The stick is held over five frames yet moves the choice by one. It has to return to the
    // middle for a frame before the next push counts, or the second push below would leave the
    // index at 1.
    steps(5);
    EXPECT_EQ(menu->button_index, 1);
    engine.input().setControllerAxis("Horizontal", 0.0f);
    steps(1);
    engine.input().setControllerAxis("Horizontal", 0.9f);
    steps(1);
    EXPECT_EQ(menu->button_index, 2);
}

TEST_F(Shop, Keys_TheStickMovesARowOfColoursOncePerPush) {
    returning(0);
    open();
    menu->GoPaint();
    steps(2);
    // Negative is down on this axis: the choice goes from 0 to 16, one row, and the positive push
    // below brings it back.
    engine.input().setControllerAxis("Vertical", -0.9f);
    steps(5);
    EXPECT_EQ(menu->button_index, 16);
    engine.input().setControllerAxis("Vertical", 0.0f);
    steps(1);
    engine.input().setControllerAxis("Vertical", 0.9f);
    steps(1);
    EXPECT_EQ(menu->button_index, 0);
}

TEST_F(Shop, Keys_TheFocusedControlWearsAnEdgeOnlyOnceKeysAreUsed) {
    returning(0);
    open();
    menu->GoCarShop();
    steps(2);
    const auto edge = [&](const char* path) { return engine.find(path)->getComponent<engine::ui::Image>()->edgeWidth; };
    // Read before any key is pressed, while Select has the focus but no mark yet. Down then moves
    // the focus to Back, and Select must return to exactly this width, not just close to it.
    const float plain = edge("Canvas/CarsPage/Select");
    press(engine::Key::Down);
    EXPECT_EQ(edge("Canvas/CarsPage/Select"), plain) << "its own edge is back";
    EXPECT_GT(edge("Canvas/CarsPage/Back"), plain);
}

}  // namespace
}  // namespace game
