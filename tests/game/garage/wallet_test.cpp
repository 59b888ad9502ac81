/*
 * Tests the garage's helpers without a screen: spending and crediting cash, cutting and formatting
 * text, and turning a torque curve into a dyno sheet. The wallet calls work on the "Cash" entry of
 * a prefs store held in memory, so a test sets the entry, makes the call and reads the entry back.
 * A dyno sheet is made from torque over speed as a fraction of the rpm limit, the rated
 * horsepower, the limit and a number of bars; it yields bar heights, peaks and axis ticks.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/store/prefs_store.hpp"
#include "game/garage/dyno_sheet.hpp"
#include "game/garage/garage_text.hpp"
#include "game/garage/wallet.hpp"

namespace game {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

struct SpendCase {
    const char* name;
    std::int32_t stored;
    // Wider than the stored cash, so a price may exceed what the wallet can hold.
    std::int64_t price;
    bool bought;
    std::int32_t left;
};

class Spend : public ::testing::TestWithParam<SpendCase> {};

TEST_P(Spend, ChargesOnlyWhatTheCashCovers) {
    const SpendCase& c = GetParam();
    auto prefs = engine::PrefsStore::inMemory();
    prefs->setInt("Cash", c.stored);
    EXPECT_EQ(spendCash(*prefs, c.price), c.bought);
    // A refused purchase must leave the stored amount untouched, even when it is negative.
    EXPECT_EQ(prefs->getInt("Cash"), c.left);
}

// The price of -100 has to be refused even though 500 covers it: charging it would raise the cash
// to 600.
INSTANTIATE_TEST_SUITE_P(Wallet, Spend,
                         ::testing::Values(SpendCase{"ExactlyEnough", 1000, 1000, true, 0},
                                           SpendCase{"OneShort", 999, 1000, false, 999},
                                           SpendCase{"Free", 500, 0, true, 500},
                                           SpendCase{"NegativePrice", 500, -100, false, 500},
                                           SpendCase{"NegativeCashStored", -50, 1, false, -50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Wallet, Credit_StopsAtTheLargestAmountInsteadOfWrapping) {
    auto prefs = engine::PrefsStore::inMemory();
    // Ten below the limit, so adding 500000 in 32 bits would overflow.
    prefs->setInt("Cash", kMost - 10);
    creditCash(*prefs, 500000);
    EXPECT_EQ(prefs->getInt("Cash"), kMost);
    EXPECT_EQ(prefs->pendingCount(), 0u) << "a credit is committed at once";
    prefs->setInt("Cash", -40);
    // Starting from -40 the result is 100 and not 60, as the debt is dropped before the credit is
    // added.
    creditCash(*prefs, 100);
    EXPECT_EQ(prefs->getInt("Cash"), 100) << "a negative amount in the store counts as none";
}

TEST(GarageText, LimitCharacters_CutsBetweenCodePoints) {
    EXPECT_EQ(limitCharacters("abc", 2), "ab");
    EXPECT_EQ(limitCharacters("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9");        // éé
    // The two characters kept take 3 and 4 bytes, so a limit counted in bytes would split the
    // first one.
    EXPECT_EQ(limitCharacters("\xe2\x9c\x93\xf0\x9f\x8f\x81x", 2), "\xe2\x9c\x93\xf0\x9f\x8f\x81");  // ✓ and a flag
    EXPECT_EQ(limitCharacters("short", 24), "short");
}

TEST(GarageText, ShortDate_HasNoLeadingZeros) {
    using namespace std::chrono;
    EXPECT_EQ(shortDate(year_month_day{year{2027}, January, day{4}}), "1/4/2027");
    EXPECT_EQ(shortDate(year_month_day{year{2026}, December, day{31}}), "12/31/2026");
    // The "(Clone)" ending is seven characters long; a name shorter than that gives an empty
    // label, not the name itself.
    EXPECT_EQ(carLabel("Kestrel(Clone)"), "Kestrel");
    EXPECT_EQ(carLabel("abc"), "");
}

TEST(DynoSheet, PeaksAtTheRatedPowerWherePowerPeaks) {
    // Flat torque: power rises with the speed, so it peaks at the limit.
    const DynoSheet flat = dynoSheet(TorqueCurve({{0.1f, 1.0f}, {1.2f, 1.0f}}), 300, 7000, 13);
    ASSERT_EQ(flat.bars.size(), 13u);
    // 300 hp fills the scale, which is why the 150 hp sheet below tops out at 0.5.
    EXPECT_FLOAT_EQ(flat.bars.back(), 1.0f);
    EXPECT_EQ(flat.peakRpm, 7000);
    EXPECT_LT(flat.bars.front(), flat.bars.back());
    // Torque that falls away past 4000 rpm puts the peak in the middle, at half scale for 150 hp.
    const DynoSheet falling = dynoSheet(TorqueCurve({{0.1f, 1.0f}, {4000.0f / 7000.0f, 1.0f}, {1.0f, 0.1f}}), 150, 7000, 13);
    // Thirteen bars from 1000 to 7000 rpm lie 500 apart, so 4000 falls exactly on the seventh bar
    // and can be compared without a tolerance.
    EXPECT_EQ(falling.peakRpm, 4000);
    EXPECT_FLOAT_EQ(*std::max_element(falling.bars.begin(), falling.bars.end()), 0.5f);
    // An empty curve has no peak to scale to the rated power; the sheet keeps its four bars, at
    // zero.
    EXPECT_TRUE(dynoSheet(TorqueCurve(), 200, 7000, 4).bars == std::vector<float>(4, 0.0f));
}

TEST(DynoSheet, TorqueFollowsFromPowerAndSpeed) {
    // Flat torque: 300 hp at 7000 rpm is 300 × 745.7 W over 733 rad/s, about 305 Nm at every speed.
    EXPECT_NEAR(dynoSheet(TorqueCurve({{0.1f, 1.0f}, {1.2f, 1.0f}}), 300, 7000, 13).peakTorque, 305, 1);
    const DynoSheet falling = dynoSheet(TorqueCurve({{0.1f, 1.0f}, {4000.0f / 7000.0f, 1.0f}, {1.0f, 0.1f}}), 150, 7000, 13);
    // Torque is level up to 4000 rpm, so more than one speed there can count as the peak; hence a
    // bound and not a fixed value.
    EXPECT_LE(falling.peakTorqueRpm, 4000) << "torque peaks no later than power";
    EXPECT_EQ(dynoSheet(TorqueCurve(), 200, 7000, 4).peakTorque, 0);
}

TEST(DynoSheet, RpmAxis_WholeThousandsThatDoNotCrowd) {
    struct Case {
        int maxRpm;
        int maxTicks;
        std::vector<int> rpms;
    };
    // 9500 rpm holds nine whole thousands, one more than the 8 ticks allowed, so the step grows to
    // 2000 and leaves five. At 7500 there are seven, which fit. Room for no ticks gives an empty
    // axis.
    for (const Case& c : {Case{7000, 8, {1000, 2000, 3000, 4000, 5000, 6000, 7000}},
                          Case{7500, 8, {1000, 2000, 3000, 4000, 5000, 6000, 7000}},
                          Case{9500, 8, {1000, 3000, 5000, 7000, 9000}},
                          Case{9500, 0, {}}}) {
        const DynoSheet sheet = dynoSheet(TorqueCurve({{0.1f, 1.0f}, {1.5f, 1.0f}}), 200, c.maxRpm, 32, c.maxTicks);
        std::vector<int> rpms;
        for (const DynoTick& tick : sheet.ticks) rpms.push_back(tick.rpm);
        EXPECT_EQ(rpms, c.rpms) << c.maxRpm;
        if (!sheet.ticks.empty()) {
            EXPECT_FLOAT_EQ(sheet.ticks.front().at, 0.0f) << "idle is the first bar";
            // Positions run from 1000 rpm to the limit, not to the last tick: 7000 on a 7500 axis
            // sits at 6000 / 6500, about 0.92.
            EXPECT_FLOAT_EQ(sheet.ticks.back().at, (static_cast<float>(c.rpms.back()) - 1000.0f) / (static_cast<float>(c.maxRpm) - 1000.0f));
        }
    }
}

}  // namespace
}  // namespace game
