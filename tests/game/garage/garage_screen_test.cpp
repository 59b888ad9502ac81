// The garage screen: first visit, modes and the way back, the orbit, the
// hotspot labels, the tint during a swap, the showroom's small behaviours,
// settings and going online.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/components/light_component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "tests/game/garage/garage_fixture.hpp"

namespace game {
namespace {

using testing::GarageFixture;

// Nothing is written beforehand, so the values below come from the garage's own first run. NewGame
// ends at 1, the mark by which a later visit knows not to write them again.
TEST(GarageScreen, FreshStore_GetsTheFirstRunValuesAndCarZero) {
    GarageFixture garage;
    engine::PrefsStore& prefs = garage.prefs();
    EXPECT_EQ(prefs.getInt("Cash"), 1000);
    EXPECT_FLOAT_EQ(prefs.getFloat("Volume"), 1.0f);
    EXPECT_FLOAT_EQ(prefs.getFloat("MusicVolume"), 1.0f);
    EXPECT_EQ(prefs.getInt("Track0"), 1);
    EXPECT_EQ(prefs.getInt("Track1"), 1);
    EXPECT_EQ(prefs.getInt("Track2"), 0);
    EXPECT_EQ(prefs.getInt("NewGame"), 1);
    EXPECT_EQ(garage.car().gameObject().name, "Kestrel(Clone)");
    EXPECT_FALSE(garage.car().Driveble);
    EXPECT_EQ(garage.text("Canvas/Header/CarName"), "Kestrel");
    EXPECT_EQ(garage.text("Canvas/Header/Cash/Amount"), "1000 $ ");
    EXPECT_TRUE(garage.menu().MainMenuMode);
}

TEST(GarageScreen, SceneGarage_IsTheSameGarage) {
    GarageFixture garage;
    // The fixture has already opened "menu"; this load replaces it, and the 15 frames give the new
    // scene's car time to appear, without which car() would throw.
    garage.engine().loadSceneNow("garage");
    garage.step(15);
    EXPECT_EQ(garage.engine().activeScene().name(), "garage");
    EXPECT_EQ(garage.car().gameObject().name, "Kestrel(Clone)");
    EXPECT_EQ(garage.menu().CamTargets.size(), 10u);
}

TEST(GarageScreen, LaterVisit_KeepsTheStoredMoney) {
    GarageFixture garage(testing::returningPlayer(42));
    EXPECT_EQ(garage.prefs().getInt("Cash"), 42);
    // A volume of 0 is what a missing key reads as, which shows that a later visit writes none of
    // the first-run values, not just that it spares the money.
    EXPECT_FLOAT_EQ(garage.prefs().getFloat("Volume"), 0.0f);
}

TEST(GarageScreen, StoredCarThatDoesNotExist_ShowsCarZero) {
    GarageFixture garage([](engine::PrefsStore& prefs) { prefs.setInt("Car", 99); });
    EXPECT_EQ(garage.car().gameObject().name, "Kestrel(Clone)");
}

TEST(GarageScreen, Creation_CoversTheScreenUntilTheCarStands) {
    GarageFixture garage;
    // Loads the scene directly because revisit() would run past the moment under test. After 1
    // frame (0.02 s) there is no car yet, after 7 (0.14 s) it stands, and after 27 (0.54 s) the
    // tint has cleared.
    garage.engine().loadSceneNow("menu");
    garage.step(1);
    MenuNew& menu = garage.menu();
    EXPECT_GT(menu.Tint->color.a, 0.99f);
    EXPECT_TRUE(menu.Tint->raycastTarget) << "the screen beneath cannot be used during a swap";
    EXPECT_FALSE(menu.car) << "the car comes after 0.1 s";
    garage.step(6);
    EXPECT_TRUE(menu.car);
    garage.step(20);
    EXPECT_FALSE(menu.tint_active);
    EXPECT_LT(menu.Tint->color.a, 0.2f);
}

// One walk through the menus: the methods to call on MenuNew, in order, and the five mode flags
// expected after the last of them.
struct Transition {
    const char* name;
    std::vector<void (MenuNew::*)()> steps;
    bool main, selection, tracks, engine, settings;
};

class ModeTransition : public ::testing::TestWithParam<Transition> {};

TEST_P(ModeTransition, LeavesTheFlagsAsTheWayBackSays) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    // No frame runs between the calls, so each one has to set the flags itself before it returns.
    for (auto step : GetParam().steps) (menu.*step)();
    EXPECT_EQ(menu.MainMenuMode, GetParam().main);
    EXPECT_EQ(menu.SelectionMode, GetParam().selection);
    EXPECT_EQ(menu.TracksMode, GetParam().tracks);
    EXPECT_EQ(menu.EngineMode, GetParam().engine);
    EXPECT_EQ(menu.SettingsMode, GetParam().settings);
}

// The five flags stand in the order main, selection, tracks, engine, settings. Going back from the
// tracks lands in the selection even when they were opened from the main menu, so that walk needs
// two steps back. gtest builds the test names from the first field, which must therefore be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    GarageScreen, ModeTransition,
    ::testing::Values(
        Transition{"TracksFromMainMenu_BackLandsInSelection", {&MenuNew::GoTracks, &MenuNew::GoBack}, false, true, false, false, false},
        Transition{"TracksFromMainMenu_TwiceBackLandsInMainMenu",
                   {&MenuNew::GoTracks, &MenuNew::GoBack, &MenuNew::GoBack}, true, false, false, false, false},
        Transition{"Engines_BackLandsInSelection",
                   {&MenuNew::GoSelection, &MenuNew::GoEngineMode, &MenuNew::GoBack}, false, true, false, false, false},
        Transition{"Settings_BackLandsInMainMenu", {&MenuNew::GoSettings, &MenuNew::GoBack}, true, false, false, false, false},
        Transition{"Selection_BackLandsInMainMenu", {&MenuNew::GoSelection, &MenuNew::GoBack}, true, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GarageScreen, Orbit_HoldsThePitchBetweenOneAndThirtyTwoAndCoasts) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    // Each push aims past one end of the pitch range, and a single frame has to bring the angle
    // exactly to the limit, with no overshoot to be corrected later.
    menu.move_y = -5.0f;
    garage.step(1);
    EXPECT_NEAR(menu.CAM->eulerAngles().x, 1.0f, 1e-3f);
    menu.move_y = 40.0f;
    garage.step(1);
    EXPECT_NEAR(menu.CAM->eulerAngles().x, 32.0f, 1e-3f);
    menu.move_y = 0.0f;
    menu.move_x = 10.0f;
    const float yaw = menu.CAM->eulerAngles().y;
    garage.step(1);
    EXPECT_NEAR(menu.move_x, 9.0f, 1e-4f) << "with no touch the orbit keeps 0.9 of its speed per step";
    // The speed is reduced before it is applied, so a speed of 10 turns the view by 9 degrees in
    // this frame. Adding 360 before fmod handles a turn past zero: from 355 to 4 is -351, which
    // becomes 9.
    EXPECT_NEAR(std::fmod(menu.CAM->eulerAngles().y - yaw + 360.0f, 360.0f), 9.0f, 1e-2f);
}

TEST(GarageScreen, MouseDrag_TurnsTheViewUnlessItHoldsASlider) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.CloseDayBonus();
    menu.GoSettings();
    garage.step(30);
    engine::Input& input = garage.engine().input();
    const auto drag = [&] {
        // 30 frames of coasting leave 0.9 to the 30th, about 4 %, of the speed. Without this reset
        // that rest would turn the view during the next drag and spoil the check for no movement.
        menu.move_x = menu.move_y = 0.0f;  // what is left of the last drag's coasting
        const float yaw = menu.CAM->eulerAngles().y;
        input.setMouseButton(0, true);
        for (int i = 1; i <= 5; ++i) {
            input.setMousePosition({400.0f + 40.0f * static_cast<float>(i), 300.0f});
            garage.step(1);
        }
        input.setMouseButton(0, false);
        garage.step(30);  // the orbit coasts on
        // Gives the turn as a signed angle from -180 to 180: from 350 to 10 degrees the difference
        // is -340, plus 540 is 200, less 180 is 20.
        return std::fmod(menu.CAM->eulerAngles().y - yaw + 540.0f, 360.0f) - 180.0f;
    };
    EXPECT_GT(std::abs(drag()), 5.0f) << "dragging over the showroom orbits";
    engine::ui::PointerEvent hold;
    hold.pointerId = 7;  // a finger of its own, apart from the mouse the drag uses
    hold.rect = {{0.0f, 0.0f}, {270.0f, 24.0f}};
    hold.localPosition = {135.0f, 12.0f};
    // Only the hold differs from the first drag: the mouse follows the same path over the
    // showroom, yet the view must stay still for as long as some finger has the slider.
    menu.volume_slider->pointerDown(hold);
    EXPECT_NEAR(drag(), 0.0f, 1e-3f) << "dragging a slider works the slider only";
    menu.volume_slider->pointerUp(hold, false);
}

TEST(GarageScreen, HotspotOfAnInactiveObject_IsParked) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    ASSERT_GE(menu.targets.size(), 2u);
    // Targets, screen points and labels are paired by index, so switching off target 0 must move
    // label 0 out of sight at (-200, -200) and leave label 1 with its own target's place and name.
    menu.targets[0]->gameObject().setActive(false);
    menu.GoSelection();
    garage.step(2);
    EXPECT_EQ(menu.screen_points[0]->anchoredPosition, engine::Vec2(-200.0f, -200.0f));
    EXPECT_NE(menu.screen_points[1]->anchoredPosition, engine::Vec2(-200.0f, -200.0f));
    EXPECT_EQ(garage.text("Canvas/Selection/Hotspots/Label1/Text"), menu.targets[1]->gameObject().name);
}

TEST(GarageKeys, ArrowsMoveTheFocusReturnUsesItEscapeGoesBack) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.CloseDayBonus();
    garage.tap(engine::Key::Down);  // from TRACKS to SUSPENSION
    garage.tap(engine::Key::Return);
    EXPECT_TRUE(menu.SuspensionMode);
    garage.tap(engine::Key::Escape);
    EXPECT_TRUE(menu.MainMenuMode);
    menu.GoSelection();
    // With a part open, Right changes the item instead of moving the focus. Going back then closes
    // only the part, landing in the selection, and the browsed index stays at 1.
    menu.SelectPart(4);
    garage.tap(engine::Key::Right);
    EXPECT_EQ(menu.CurrentIndex, 1) << "Right browses the items";
    garage.tap(engine::Key::C);  // the pad's B
    EXPECT_TRUE(menu.SelectionMode);
    EXPECT_EQ(menu.CurrentIndex, 1);
}

TEST(GarageLife, BeaconBlinks_InstallPulses_OrbitHintGoesWithTheFirstTap) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.CloseDayBonus();

    auto& beacon = *garage.object("Showroom/LiftRight/Beacon").getComponent<engine::render::LightComponent>();
    int switches = 0;
    bool was = beacon.enabled;
    // 150 frames are 3 s, room for about four switches 0.7 s apart; asking for three leaves slack
    // for where in its cycle the beacon starts.
    for (int i = 0; i < 150; ++i) {
        garage.step();
        if (beacon.enabled != was) ++switches;
        was = beacon.enabled;
    }
    EXPECT_GE(switches, 3) << "on and off every 0.7 s";

    engine::GameObject& hint = garage.object("Canvas/Main/OrbitHint");
    EXPECT_TRUE(hint.activeSelf());
    garage.engine().input().setMouseButton(0, true);
    garage.step();
    garage.engine().input().setMouseButton(0, false);
    garage.step();
    EXPECT_FALSE(hint.activeSelf()) << "the first click is enough";

    menu.GoSelection();
    menu.SelectPart(4);
    engine::Transform& install = garage.object("Canvas/Tuning/Bar/Install").transform();
    // Both start outside the expected range, so the first sample replaces them. The 100 frames
    // cover 2 s; a button that did not pulse would keep one scale and fail one of the first two
    // checks below.
    float low = 2.0f, high = 0.0f;
    for (int i = 0; i < 100; ++i) {
        garage.step();
        low = std::min(low, install.localScale().x);
        high = std::max(high, install.localScale().x);
    }
    EXPECT_GT(high, 1.05f);
    EXPECT_LT(low, 1.01f);
    EXPECT_LT(high, 1.1f) << "a gentle pulse";
}

TEST(GarageSettings, EachChoice_IsStoredAtOnce) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    // No frame is run in this test, so each control has to write its value from its own change
    // handler. Shadows are stored the other way round: switching the toggle off writes NoShadows
    // as 1.
    menu.gearbox_toggle->setIsOn(true);
    menu.tilt_toggle->setIsOn(true);
    menu.shadows_toggle->setIsOn(false);
    menu.volume_slider->setValue(0.3f);
    menu.music_slider->setValue(0.6f);
    engine::PrefsStore& prefs = garage.prefs();
    EXPECT_EQ(prefs.getInt("ManualGearbox"), 1);
    EXPECT_EQ(prefs.getInt("ControlsMode"), 1);
    EXPECT_EQ(prefs.getInt("NoShadows"), 1);
    EXPECT_FLOAT_EQ(prefs.getFloat("Volume"), 0.3f);
    EXPECT_FLOAT_EQ(garage.engine().listenerVolume(), 0.3f);
    EXPECT_FLOAT_EQ(prefs.getFloat("MusicVolume"), 0.6f);
    auto* sun = garage.engine().findWithTag("Light")->getComponent<engine::render::LightComponent>();
    EXPECT_EQ(sun->shadows, engine::render::ShadowMode::None);

    // A fresh store starts at level 0, so three presses go 1, 2 and round to 0 again. The stakes
    // below wrap in the same way after 5000.
    for (int level : {1, 2, 0}) {
        menu.NextGraphicsLevel();
        EXPECT_EQ(prefs.getInt("GraphicsLevel"), level);
    }
    for (int stake : {1000, 2500, 5000, 0}) {
        menu.NextPrize();
        EXPECT_EQ(prefs.getInt("Prize"), stake);
    }
    // The loop ended on 0, so this press selects 1000 again, and the label has to show that sum.
    menu.NextPrize();
    EXPECT_NE(menu.prize_text->text.find("+1000$"), std::string::npos) << menu.prize_text->text;
}

TEST(GarageSettings, NameField_KeepsAnyTextUpToTheLimit) {
    GarageFixture garage;
    // The literal is split after \xa4 because a hex escape takes in every hex digit that follows,
    // and the f and e of the next letters would be read as part of it.
    garage.menu().name_field->setText("K\xc3\xa4" "ferfahrer \xe2\x9c\x93 with a far too long name");
    const std::string stored = garage.prefs().getString("PlayerName");
    // Asks only that the stored name begins with this text, so the exact limit stays open while
    // the characters of two and three bytes must survive the cut whole.
    EXPECT_EQ(stored.rfind("K\xc3\xa4" "ferfahrer \xe2\x9c\x93", 0), 0u);
    garage.revisit();
    EXPECT_EQ(garage.menu().name_field->text(), stored) << "the field shows the stored name";
}

TEST(GarageSettings, ServerField_StoresAWellFormedAddressAndRefusesABadOne) {
    GarageFixture garage([](engine::PrefsStore& prefs) { prefs.setString("ServerAddress", "old.example.org"); });
    MenuNew& menu = garage.menu();
    EXPECT_EQ(menu.server_field->text(), "old.example.org") << "the field shows the saved server";
    // Plays a whole edit and returns the sounds it caused. clicks() also stops them, so each entry
    // is judged by its own sound.
    const auto enter = [&](std::string_view text) {
        menu.server_field->beginEdit();
        menu.server_field->typeText(text);
        menu.server_field->endEdit();
        return garage.clicks();
    };
    // 70000 is above the highest port, 65535, which the message has to mention. The later entry
    // has a valid port and shows that blanks around the text are dropped before it is stored.
    EXPECT_EQ(enter("rooms.example.org:70000"), "Error");
    EXPECT_EQ(garage.prefs().getString("ServerAddress"), "old.example.org") << "a bad entry is not saved";
    EXPECT_NE(menu.server_message->text.find("65535"), std::string::npos) << menu.server_message->text;

    enter(" rooms.example.org:27961 ");
    EXPECT_EQ(garage.prefs().getString("ServerAddress"), "rooms.example.org:27961");
    garage.revisit();
    EXPECT_EQ(garage.menu().server_field->text(), "rooms.example.org:27961");
}

TEST(GarageKeys, ReturnOnAFieldStartsItsEdit_ReturnAgainEndsIt) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.CloseDayBonus();
    menu.GoSettings();
    garage.step(2);
    const auto& frame = *menu.server_field->gameObject().getComponent<engine::ui::Image>();
    const float plainEdge = frame.edgeWidth;
    // The focus is recognised by the changed edge width of the field's frame. Pressing Down until
    // that happens keeps the test independent of how many controls come before it; 30 presses are
    // the limit, and the assertion below reports a field never reached.
    for (int i = 0; i < 30 && frame.edgeWidth == plainEdge; ++i) garage.tap(engine::Key::Down);
    ASSERT_NE(frame.edgeWidth, plainEdge) << "the focus reaches the server field";
    garage.tap(engine::Key::Return);
    EXPECT_TRUE(menu.server_field->focused());
    garage.ui().textInput("rooms.example.org");
    garage.step(1);
    garage.tap(engine::Key::Down);
    EXPECT_NE(frame.edgeWidth, plainEdge) << "while typing, the arrows leave the focus alone";
    garage.tap(engine::Key::Return);
    EXPECT_FALSE(menu.server_field->focused());
    EXPECT_EQ(garage.prefs().getString("ServerAddress"), "rooms.example.org");
    EXPECT_TRUE(menu.SettingsMode) << "the Return that ends the edit presses nothing else";
}

// --- going online -------------------------------------------------------------

class FakeRooms final : public engine::NetworkService {
public:
    // Requests in the order they were made, as short texts. instantiate, isMine, connected and
    // call leave no entry, so lists compared in the tests hold only connection, room and level
    // requests.
    std::vector<std::string> calls;

    void connect(std::string_view version) override { calls.push_back("connect " + std::string(version)); }
    void setReceivingGroup(int group, bool on) override { calls.push_back(fmt(group, "group", on)); }
    void setSendRate(int rate) override { calls.push_back("rate " + std::to_string(rate)); }
    void setOfflineMode(bool offline) override { calls.push_back(offline ? "offline on" : "offline off"); }
    void joinRandomRoom() override { calls.push_back("join random"); }
    void createRoom() override { calls.push_back("create room"); }
    bool connected() const override { return false; }
    engine::GameObject* instantiate(std::string_view, const engine::Vec3&, const engine::Quat&, int) override {
        return nullptr;
    }
    bool isMine(const engine::GameObject&) const override { return true; }
    void call(engine::GameObject&, std::string_view, std::string_view, engine::RemoteTarget,
              const engine::ValueArray&) override {}
    void loadLevel(std::string_view scene) override { calls.push_back("load " + std::string(scene)); }

    // These five play the service's answers by hand. The fake sends none by itself, so a test
    // decides when each arrives, and one that sends nothing stands for a service that is silent.
    void lobby() { notify([](engine::NetworkListener& l) { l.onJoinedLobby(); }); }
    void noRoom() { notify([](engine::NetworkListener& l) { l.onJoinRandomFailed(); }); }
    void created() { notify([](engine::NetworkListener& l) { l.onCreatedRoom(); }); }
    void joined() { notify([](engine::NetworkListener& l) { l.onJoinedRoom(); }); }
    void full() { notify([](engine::NetworkListener& l) { l.onUserLimitReached(); }); }

private:
    static std::string fmt(int group, const char* what, bool on) {
        return std::string(what) + " " + std::to_string(group) + (on ? " on" : " off");
    }
};

// The fixture has opened the garage before the fake can be installed, so the garage is opened once
// more to have a menu created with the fake in place. The engine takes ownership of it; rooms is a
// plain pointer, valid as long as the engine keeps the service.
struct OnlineGarage {
    OnlineGarage() {
        auto fake = std::make_unique<FakeRooms>();
        rooms = fake.get();
        garage.engine().setNetwork(std::move(fake));
        garage.revisit();
    }
    GarageFixture garage;
    FakeRooms* rooms = nullptr;
};

TEST(GarageOnline, FirstPlayer_FindsNoRoomCreatesOneAndLoadsTokyo) {
    OnlineGarage online;
    MenuNew& menu = online.garage.menu();
    menu.GoOnline();
    EXPECT_TRUE(menu.Loading->activeSelf());
    EXPECT_EQ(online.rooms->calls,
              (std::vector<std::string>{"connect countersteer-1", "group 1 on", "rate 30", "offline off"}));
    // Cleared so that the second list holds only the reactions to the answers: lobby leads to
    // "join random", no room to "create room", and created and joined to one "load Tokyo" each.
    online.rooms->calls.clear();
    online.rooms->lobby();
    online.rooms->noRoom();
    online.rooms->created();
    online.rooms->joined();  // the creator hears both and asks each time
    EXPECT_EQ(online.rooms->calls,
              (std::vector<std::string>{"join random", "create room", "load Tokyo", "load Tokyo"}));
}

TEST(GarageOnline, UserLimit_HidesLoadingAndTheGarageStaysUsable) {
    OnlineGarage online;
    MenuNew& menu = online.garage.menu();
    menu.GoOnline();
    online.rooms->full();
    EXPECT_FALSE(menu.Loading->activeSelf());
    // In a running attempt this answer would add "join random". After the user limit the last
    // entry must still be the one GoOnline left.
    online.rooms->lobby();
    EXPECT_EQ(online.rooms->calls.back(), "offline off") << "a report after giving up starts nothing";
    menu.GoSelection();
    EXPECT_TRUE(menu.SelectionMode);
}

TEST(GarageOnline, ServiceThatNeverAnswers_IsGivenUpWithAMessage) {
    OnlineGarage online;
    MenuNew& menu = online.garage.menu();
    menu.GoOnline();
    // Stops 10 frames (0.2 s) short of the timeout, where the wait must still be on. The next 20
    // frames end about 10 past it, so rounding in the division cannot decide the result.
    online.garage.step(static_cast<int>(MenuNew::kOnlineTimeout / 0.02f) - 10);
    EXPECT_TRUE(menu.Loading->activeSelf());
    online.garage.step(20);
    EXPECT_FALSE(menu.Loading->activeSelf());
    EXPECT_FALSE(menu.online_message->text.empty());
}

TEST(GarageOnline, Offline_FailsAtOnceWithAMessage) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    // No service is installed here and no frame is run, so the message has to be there when
    // GoOnline returns, without waiting for the timeout.
    menu.GoOnline();
    EXPECT_FALSE(menu.Loading->activeSelf());
    EXPECT_FALSE(menu.online_message->text.empty());
    EXPECT_EQ(garage.engine().activeScene().name(), "menu");
}

}  // namespace
}  // namespace game
