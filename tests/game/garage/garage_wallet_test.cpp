// Money on the spot: the daily bonus over several dates, the money button and
// the code console; the community link.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/garage/garage_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "tests/game/garage/garage_fixture.hpp"

namespace game {
namespace {

using testing::GarageFixture;
using namespace std::chrono;

/// The four slot captions as the menu shows them.
std::vector<std::string> captions(GarageFixture& garage) {
    std::vector<std::string> out;
    // The objects are numbered from 1 and the stored slots from 0, so caption i belongs to "Day" i
    // + 1.
    for (int day = 1; day <= 4; ++day) out.push_back(garage.text("Canvas/DayBonus/Day" + std::to_string(day) + "/button/Label"));
    return out;
}

TEST(DayBonus, FreshStore_OffersSlotZero) {
    GarageFixture garage;
    // With no earlier claim in the store the window opens by itself when the garage loads.
    EXPECT_TRUE(garage.menu().DayBonusMenu->activeSelf());
    EXPECT_EQ(captions(garage), (std::vector<std::string>{"CLAIM NOW", "WAITING..", "WAITING..", "WAITING.."}));
}

// Five visits on rising dates use slots 0, 1, 2, 3 and then 0 again. Each visit claims its slot,
// checks the money and then returns on the same date to find the window closed.
TEST(DayBonus, CyclesOneSlotPerNewDateAndNotTwiceADay) {
    GarageFixture garage;
    const std::vector<int> amounts =
        content::garage::readGarageSettings(std::filesystem::path(COUNTERSTEER_CONTENT_DIR) / "garage" / "garage.json")
            .dailyBonus;
    // Dates a player comes back on: missing days does not reset the cycle.
    const std::vector<year_month_day> visits{2027y / January / 4, 2027y / January / 5, 2027y / January / 9,
                                             2027y / February / 1, 2027y / February / 2};
    int cash = 1000;
    for (std::size_t v = 0; v < visits.size(); ++v) {
        // The date has to be set before the revisit, because the menu decides on the bonus while
        // it loads.
        garage.engine().setToday(visits[v]);
        garage.revisit();
        const int slot = static_cast<int>(v % 4);
        MenuNew& menu = garage.menu();
        ASSERT_TRUE(menu.DayBonusMenu->activeSelf()) << "visit " << v;
        EXPECT_EQ(captions(garage)[static_cast<std::size_t>(slot)], "CLAIM NOW") << "visit " << v;
        // On slot 0 a new round begins and its own caption reads "CLAIM NOW", so only later slots
        // can show the first one as claimed.
        if (slot > 0) {
            EXPECT_EQ(captions(garage)[0], "CLAIMED");
        }
        // The amount credited is the argument, not something the menu looks up, so the test passes
        // the figure for the open slot.
        menu.ClaimDayBonus(amounts[static_cast<std::size_t>(slot)]);
        cash += amounts[static_cast<std::size_t>(slot)];
        EXPECT_EQ(garage.prefs().getInt("Cash"), cash);
        EXPECT_FALSE(menu.DayBonusMenu->activeSelf());
        // The store holds the slot to offer next: after slot 3 it is (3 + 1) % 4, that is 0.
        EXPECT_EQ(garage.prefs().getInt("LastBonus"), (slot + 1) % 4);

        garage.revisit();  // the same date again
        EXPECT_FALSE(garage.menu().DayBonusMenu->activeSelf()) << "visit " << v;
    }
    EXPECT_EQ(garage.prefs().getString("LastDay"), "2/2/2027");
}

TEST(DayBonus, LeftUnclaimed_IsOfferedAgainNextVisit) {
    GarageFixture garage;
    // Closing the window is not a claim, so the same date still has its bonus to give.
    garage.menu().CloseDayBonus();
    garage.revisit();
    EXPECT_TRUE(garage.menu().DayBonusMenu->activeSelf());
}

TEST(MoneyButton, TenthPressRevealsTheSecretLaterPressesOnlyPay) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    for (int press = 1; press <= 9; ++press) menu.AddMoney();
    EXPECT_FALSE(menu.objectToOpen->activeSelf());
    menu.AddMoney();
    EXPECT_TRUE(menu.objectToOpen->activeSelf());
    EXPECT_EQ(menu.countText->text, "Count: 10");
    menu.AddMoney();
    // Every press pays 1000, the tenth included: eleven presses on top of the starting 1000 make
    // 12000.
    EXPECT_EQ(garage.prefs().getInt("Cash"), 1000 + 11 * 1000);
    garage.revisit();
    EXPECT_EQ(garage.menu().count, 0) << "the count is not stored";
}

struct CodeCase {
    const char* name;
    // "1" and "2" are replaced by the menu's own codes when the test runs, so the real codes are
    // not repeated here; any other text is typed as it stands.
    std::string code;  ///< empty: the first code, "2": the second
    int credited;
    const char* clicks;
};

class ConsoleCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ConsoleCode, CreditsOnlyTheExactCode) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.GoCosole();
    std::string typed = GetParam().code;
    if (typed == "1") typed = menu.cash_code;
    if (typed == "2") typed = menu.cash_code2;
    // The text goes straight to the menu, past the input field. The cooldown test below goes
    // through the field and the button instead.
    menu.Console_SetCode(typed);
    garage.clicks();
    menu.Console_Ok();
    EXPECT_EQ(garage.clicks(), GetParam().clicks);
    EXPECT_EQ(garage.prefs().getInt("Cash"), 1000 + GetParam().credited);
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleCode,
                         ::testing::Values(CodeCase{"FirstCode", "1", 5000, "Buy"},
                                           CodeCase{"SecondCode", "2", 500000, "Buy"},
                                           CodeCase{"WrongCode", "nothing here", 0, "Error"},
                                           CodeCase{"Empty", "", 0, "Error"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Console, CooldownCode_ClearsTheFieldAndLocksOkForTenSeconds) {
    GarageFixture garage;
    MenuNew& menu = garage.menu();
    menu.CloseDayBonus();
    menu.GoCosole();
    garage.step(2);
    // Field and button are driven as controls, so the test also covers the callbacks that tie them
    // to the menu.
    auto& field = *garage.object("Canvas/Console/Box/Code").getComponent<engine::ui::InputField>();
    auto& ok = *garage.object("Canvas/Console/Box/Ok").getComponent<engine::ui::Button>();
    field.setText(content::garage::readGarageSettings(std::filesystem::path(COUNTERSTEER_CONTENT_DIR) / "garage" /
                                                      "garage.json")
                      .cooldownCode);
    ok.onClick.invoke();
    EXPECT_EQ(garage.prefs().getInt("Cash"), 1000) << "the cooldown code is worth nothing";
    EXPECT_TRUE(field.text().empty());
    EXPECT_TRUE(menu.code.empty()) << "clearing the field clears the console's code";
    EXPECT_FALSE(ok.interactable);
    // Five frames are too few for the countdown to leave its first figure.
    garage.step(5);
    EXPECT_EQ(garage.text("Canvas/Console/Box/Timer"), "Cooldown: 10");
    garage.step(500);
    EXPECT_TRUE(ok.interactable) << "unlocked after the cooldown";
}

TEST(Console, TypedText_IsCutToTheLimitBetweenCharacters) {
    GarageFixture garage;
    std::string typed;
    // Each of these characters takes two bytes in UTF-8. The limit counts characters, so the kept
    // text is twice kMaxTypedLength in bytes; a cut by bytes would keep only half of that.
    for (int i = 0; i < 40; ++i) typed += "\xc3\xa9";  // é
    garage.menu().Console_SetCode(typed);
    EXPECT_EQ(garage.menu().code.size(), static_cast<std::size_t>(2 * MenuNew::kMaxTypedLength));
}

TEST(Links, CommunityButton_OpensTheCommunityPageFromTheSettings) {
    GarageFixture garage;
    std::vector<std::string> opened;
    // Replaces the opener, so the press is recorded and no browser starts.
    garage.engine().setUrlOpener([&](const std::string& address) { opened.push_back(address); });
    garage.object("Canvas/Main/Column/Community").getComponent<engine::ui::Button>()->onClick.invoke();
    const std::string page =
        content::garage::readGarageSettings(std::filesystem::path(COUNTERSTEER_CONTENT_DIR) / "garage" / "garage.json")
            .communityUrl;
    // rfind with position 0 can match only at the very start, so this checks the prefix.
    EXPECT_EQ(page.rfind("https://", 0), 0u) << page;
    EXPECT_EQ(opened, std::vector<std::string>{page});
}

}  // namespace
}  // namespace game
