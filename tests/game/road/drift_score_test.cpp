// The drift scorer and its award popup, from the level's own template, fed a
// scripted `drifting` flag and slide angle through a stand-in player car.

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "game/road/achievements.hpp"
#include "game/road/drift_score.hpp"
#include "game/road/register_types.hpp"
#include "game/road/stored_cash.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/register_types.hpp"

namespace game {
namespace {

// Non-zero, so that a payout replacing the balance instead of adding to it would show.
constexpr int kStartCash = 1000;

// Runs the real scorer and popup against a car whose drift_angle the test writes. The raw pointers
// refer to objects in the engine's scene and do not own them.
class Scoring : public ::testing::Test {
protected:
    // Types are registered before the template is instantiated, so that its components can be
    // created, and the balance is stored before any frame runs.
    Scoring() : engine(options()), store(engine::PrefsStore::inMemory()) {
        engine.setPrefs(store.get());
        engine::ui::registerUiTypes(engine.types());
        registerVehicleTypes(engine.types());
        registerRoadTypes(engine.types());
        store->setInt("Cash", kStartCash);

        // A bare car: it never drives, so the angle it reports is the test's.
        engine::GameObject& player = engine.activeScene().createObject("Player");
        player.tag = "Player";
        car = player.addComponent<Car>();
        engine::GameObject& hud = engine.instantiate("ui/DriftScore", engine::Vec3{0.0f}, engine::kIdentity);
        score = hud.getComponent<DriftScore>();
        popup = score->Achievement.get();
    }
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.contentDir = COUNTERSTEER_CONTENT_DIR;
        return o;
    }

    /// Physics steps drifting at `angle` degrees.
    void drift(int steps, float angle = 45.0f) {
        // The flag and the angle stay set after the call; rest clears only the flag.
        score->drifting = true;
        car->drift_angle = angle;
        run(steps);
    }
    void rest(int steps) {
        score->drifting = false;
        run(steps);
    }
    void run(int steps) {
        // One frame of 0.02 s counts as one physics step, so 150 steps are 3 s.
        for (int i = 0; i < steps; ++i) engine.frame(0.02f);
    }
    int cash() const { return store->getInt("Cash"); }
    std::string bonus() const { return score->bonus_text->text; }

    engine::Engine engine;
    std::unique_ptr<engine::PrefsStore> store;
    Car* car = nullptr;
    DriftScore* score = nullptr;
    achievements* popup = nullptr;
};

TEST_F(Scoring, Template_WiresEveryWidgetAndThePopup) {
    run(1);
    EXPECT_EQ(score->car.get(), car);
    ASSERT_NE(popup, nullptr);
    for (const auto* widget : {score->now_score_text, score->combo_text, score->bonus_text, score->cash_text,
                               score->angle_text}) {
        EXPECT_NE(widget, nullptr);
    }
    EXPECT_NE(score->scoring, nullptr);
    EXPECT_NE(score->circle0, nullptr);
    EXPECT_NE(score->circle1, nullptr);
    EXPECT_NE(score->car_angle, nullptr);
    // The position in names also selects the icon and the prize, so the three lists must keep the
    // same order.
    EXPECT_EQ(popup->names, (std::vector<std::string>{"6 sec", "10 sec", "FANTASTIC", "x100 OMG!!!"}));
    EXPECT_EQ(popup->icons.size(), 4u);
    EXPECT_EQ(popup->prizes.size(), 4u);
    EXPECT_EQ(score->cash_text->text, "Cash 0$");
}

struct ChainCase {
    const char* name;
    float angle;  ///< degrees
    int steps;    ///< of drifting
    int points;
    int paid;
};

class ChainPayout : public Scoring, public ::testing::WithParamInterface<ChainCase> {};

// The grace lasts about 3 s: resting step 151 still leaves the chain open and step 152 pays it.
// The payout is the points divided by 50 in whole numbers, after which the points return to 0 and
// the combo to 1.
TEST_P(ChainPayout, PaysPointsOverFiftyAfterTheGrace) {
    const ChainCase& c = GetParam();
    drift(c.steps, c.angle);
    EXPECT_EQ(score->temp_score, c.points);
    EXPECT_EQ(score->combo, 1);
    rest(151);
    EXPECT_EQ(cash(), kStartCash) << "the grace has just run out";
    EXPECT_EQ(score->temp_score, c.points);
    EXPECT_LT(score->scoring->alpha, 0.1f) << "the display has faded with the grace";
    rest(1);
    EXPECT_EQ(cash(), kStartCash + c.paid);
    EXPECT_EQ(score->all_cash, c.paid);
    EXPECT_EQ(score->cash_text->text, "Cash " + std::to_string(c.paid) + "$");
    EXPECT_EQ(score->temp_score, 0);
    EXPECT_EQ(score->combo, 1);
    EXPECT_TRUE(score->score_got);
    rest(200);
    EXPECT_EQ(cash(), kStartCash + c.paid) << "a chain pays once";
}

// Each step scores the size of the angle over 15, cut to a whole number, times the combo. So 45
// gives 3, 20 gives 1, 90 gives 6 and 14.9 gives 0; 100 steps at 3 make 300 points and pay 6,
// while 49 points fall below 50 and pay 0.
INSTANTIATE_TEST_SUITE_P(Chains, ChainPayout,
                         ::testing::Values(ChainCase{"FortyFiveDegreesForTwoSeconds", 45.0f, 100, 300, 6},
                                           ChainCase{"FortyNinePointsPayNothing", 20.0f, 49, 49, 0},
                                           ChainCase{"SlidingLeftScoresAlike", -45.0f, 100, 300, 6},
                                           ChainCase{"RightAngleScoresSixAStep", 90.0f, 50, 300, 6},
                                           ChainCase{"UnderFifteenDegreesScoresNothing", 14.9f, 200, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The score text lags by one step: after the first it reads 0 although 3 points are held, and
// after the second it reads 3 while the total is 5. The angle is current, shown rounded and
// without its sign, and the pointer stands at 90 plus the signed angle, here 52.4.
TEST_F(Scoring, Texts_ShowTheFiguresFromBeforeTheStep) {
    drift(1);
    EXPECT_EQ(score->now_score_text->text, "0");
    EXPECT_EQ(score->combo_text->text, "x1");
    drift(1, -37.6f);
    EXPECT_EQ(score->now_score_text->text, "3");
    EXPECT_EQ(score->angle_text->text, "38'");
    EXPECT_NEAR(score->car_angle->transform().localEulerAngles().z, 52.4f, 1e-3f);
    EXPECT_EQ(score->temp_score, 3 + 2);
}

// Repeated float addition of 0.02 stays just short of 6 after 300 steps, so the timer passes it on
// step 301 and the raise follows on step 302. That step still scores 3, and step 303 is the first
// to score 6.
TEST_F(Scoring, Combo_RisesOnTheStepAfterSixSecondsOfDrifting) {
    drift(301);
    EXPECT_EQ(score->combo, 1);
    EXPECT_GE(score->combo_timer, 6.0f);
    drift(1);
    EXPECT_EQ(score->combo, 2);
    EXPECT_EQ(score->combo_timer, 0.0f);
    EXPECT_EQ(score->temp_score, 302 * 3) << "the raise comes after the step's points";
    drift(1);
    EXPECT_EQ(score->temp_score, 302 * 3 + 2 * 3);
    EXPECT_EQ(bonus(), "6.06 sec!");
}

TEST_F(Scoring, BonusText_TierUntilThreeSecondsThenCountsSeconds) {
    drift(149);
    EXPECT_EQ(bonus(), "Noob drift!") << "at 2.98 s";
    rest(1);
    EXPECT_EQ(bonus(), "Noob drift!") << "a drift under 3 s ends without a time";
    // The drift time starts afresh, so 160 steps read 3.20 s and the earlier 149 do not count.
    drift(160);
    EXPECT_EQ(bonus(), "3.20 sec!");
    EXPECT_FLOAT_EQ(score->bonus_a, 2.0f);
    rest(1);
    EXPECT_EQ(bonus(), "3.20 sec");
    rest(40);
    // The fade takes 0.015 a step, beginning on the step after the one that ended the drift. The
    // colour's alpha is capped at 1, so the text stays opaque until bonus_a drops below 1; here it
    // is 1.4.
    EXPECT_NEAR(score->bonus_a, 2.0f - 40 * 0.015f, 1e-4f);
    EXPECT_FLOAT_EQ(score->bonus_text->color.a, 1.0f) << "above 1 shows opaque";
    rest(100);
    EXPECT_LT(score->bonus_text->color.a, 0.5f);
}

TEST_F(Scoring, BonusTiers_FollowTheCombo) {
    const std::pair<int, const char*> tiers[] = {
        {1, "Noob drift!"},    {2, "Good drift!"},   {4, "Good drift!"}, {5, "Great drift!"},
        {10, "Great drift!!"}, {15, "Super drift!"}, {20, "OMG!!"},      {30, "OMG!!!"},
        {39, "OMG!!!"},        {40, "OMG!!!!"},      {250, "OMG!!!!"},
    };
    // The eleven single steps add up to 0.22 s, too short for the time readout or a combo raise to
    // interfere.
    for (const auto& [combo, text] : tiers) {
        score->combo = combo;
        drift(1);
        EXPECT_EQ(bonus(), text) << "combo " << combo;
    }
}

TEST_F(Scoring, SetBonus_ShowsTextAtFullOpacity) {
    run(1);
    score->SetBonus("Near miss!");
    EXPECT_EQ(bonus(), "Near miss!");
    EXPECT_FLOAT_EQ(score->bonus_a, 2.0f);
}

TEST_F(Scoring, LongDrift_GivesBothTimeAwardsOnceItEnds) {
    drift(525);  // 10.5 s
    EXPECT_EQ(cash(), kStartCash) << "awards wait for the drift's end";
    rest(1);
    EXPECT_EQ(cash(), kStartCash + 250 + 500);
    // Both awards fall on the same step, and the popup keeps the later one.
    EXPECT_EQ(popup->name_text->text, "10 sec!");
    EXPECT_EQ(popup->prize_text->text, "+500$");
    // A second raise would need step 604, so the combo stays at 2. The points are 906 + 1338 =
    // 2244, which pays 44.
    rest(200);
    // 302 steps at combo 1, then 223 at combo 2, all at 45°.
    EXPECT_EQ(cash(), kStartCash + 250 + 500 + (302 * 3 + 223 * 6) / 50) << "no award twice";
}

TEST_F(Scoring, SixSecondDrift_GivesOnlyTheFirstTimeAward) {
    drift(300);
    rest(1);
    EXPECT_EQ(cash(), kStartCash) << "300 steps of 0.02 s fall just short of 6 s";
    // A one-step rest ends the drift for timing but stays inside the grace, so no payout disturbs
    // the balance. These 310 steps are 6.2 s.
    drift(310);
    rest(1);
    EXPECT_EQ(cash(), kStartCash + 250);
    EXPECT_EQ(popup->name_text->text, "6 sec!");
}

class ComboAward : public Scoring, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ComboAward, PaysOnlyAtTheExactCombo) {
    const auto [combo, prize] = GetParam();
    rest(1);  // the scorer starts at combo 1
    score->combo = combo;
    drift(10);
    rest(1);
    EXPECT_EQ(cash(), kStartCash + prize);
    drift(10);
    rest(1);
    EXPECT_EQ(cash(), kStartCash + 2 * prize) << "once per drift end";
    // Two drifts of 10 steps at 3 points make 60 times the combo; at combo 40 that is 2400 points,
    // or 48 paid.
    rest(200);
    EXPECT_EQ(cash(), kStartCash + 2 * prize + 20 * combo * 3 / 50) << "the grace gives no more awards";
}

INSTANTIATE_TEST_SUITE_P(Combos, ComboAward,
                         ::testing::Values(std::pair{40, 1000}, std::pair{41, 0}, std::pair{39, 0},
                                           std::pair{100, 5000}, std::pair{101, 0}));

// 150 resting steps stop two short of the payout, so both the points and the combo carry over: 906
// + 48 + 60 = 1014.
TEST_F(Scoring, DriftWithinTheGrace_ContinuesTheChain) {
    drift(310);  // combo 2
    rest(150);
    drift(10);
    EXPECT_EQ(score->combo, 2);
    EXPECT_EQ(score->temp_score, 302 * 3 + 8 * 6 + 10 * 6);
    EXPECT_FALSE(score->score_got);
    EXPECT_EQ(cash(), kStartCash + 250) << "the first drift's award, no payout";
}

TEST_F(Scoring, DriftAfterTheGrace_StartsAtComboOneWithTheComboProgressKept) {
    drift(310);  // combo 2, 8 steps towards the next
    const float progress = score->combo_timer;
    EXPECT_NEAR(progress, 8 * 0.02f, 1e-5f);
    rest(152);
    EXPECT_EQ(score->combo, 1);
    EXPECT_FLOAT_EQ(score->combo_timer, progress);
    // The kept progress brings the next raise 8 steps nearer; this step moves the timer from 0.16
    // to 0.18.
    drift(1);
    EXPECT_EQ(score->temp_score, 3);
    EXPECT_FLOAT_EQ(score->combo_timer, progress + 0.02f);
}

// No grace has to run out at the start: the first resting step pays at once, with 0 points.
TEST_F(Scoring, LevelStart_FirstRestingStepMakesAnEmptyPayout) {
    rest(1);
    EXPECT_TRUE(score->score_got);
    EXPECT_EQ(cash(), kStartCash);
    EXPECT_EQ(score->cash_text->text, "Cash 0$");
}

// One ring turns by 3 degrees a step and the other by -2, so ten steps give 30 and -20, read back
// as 340.
TEST_F(Scoring, Rings_SpinEveryStep) {
    rest(10);
    EXPECT_NEAR(score->circle0->transform().localEulerAngles().z, 30.0f, 0.01f);
    EXPECT_NEAR(score->circle1->transform().localEulerAngles().z, 340.0f, 0.01f);
}

TEST_F(Scoring, Popup_ShowsFiveSecondsAndFadesOverTheLast) {
    run(1);
    popup->ShowNow("FANTASTIC");
    EXPECT_EQ(popup->name_text->text, "FANTASTIC!");
    EXPECT_EQ(popup->prize_text->text, "+1000$");
    EXPECT_EQ(popup->ico->shape, popup->icons[2]->shape);
    EXPECT_EQ(popup->ico->color.r, popup->icons[2]->color.r);
    EXPECT_EQ(cash(), kStartCash + 1000);
    auto* group = popup->gameObject().getComponent<engine::ui::CanvasGroup>();
    rest(200);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-3f) << "4 s in";
    // Step 225 is 4.5 s, halfway through the last second; the tolerance allows one step of 0.02
    // either way. The final 30 steps end at 5.1 s.
    rest(25);
    EXPECT_NEAR(group->alpha, 0.5f, 0.021f);
    rest(30);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(Scoring, Popup_UnknownOrMiscasedNameDoesNothing) {
    run(1);
    for (const char* name : {"7 sec", "fantastic", ""}) popup->ShowNow(name);
    EXPECT_EQ(cash(), kStartCash);
    EXPECT_EQ(popup->timer, 0.0f);
    EXPECT_EQ(popup->name_text->text, "");
}

TEST_F(Scoring, Popup_NameWithoutPrizeOrIconShowsItAndPaysNothing) {
    run(1);
    // The added name gets index 4, past the end of the four icons and four prizes.
    popup->names.push_back("Bonus");
    const engine::ui::ImageShape before = popup->ico->shape;
    popup->ShowNow("Bonus");
    EXPECT_EQ(popup->name_text->text, "Bonus!");
    EXPECT_EQ(popup->prize_text->text, "+0$");
    EXPECT_EQ(popup->ico->shape, before);
    EXPECT_EQ(cash(), kStartCash);
}

TEST_F(Scoring, Prizes_SaturateAtTheLargestStoredAmount) {
    run(1);
    store->setInt("Cash", std::numeric_limits<int32_t>::max() - 100);
    popup->ShowNow("x100 OMG!!!");
    EXPECT_EQ(cash(), std::numeric_limits<int32_t>::max());
}

// The second operand is 64 bits wide. For -5 plus the smallest 64-bit value the exact sum lies
// below even the 64-bit range, so clamping after a plain addition would come too late.
TEST(StoredCash, SaturatingAdd_HoldsAtTheLimits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t a;
        int64_t b;
        int32_t sum;
    };
    const Case cases[] = {
        {1000, 6, 1006},          {kMax - 5, 3, kMax - 2}, {kMax, 1, kMax},
        {0, std::numeric_limits<int64_t>::max(), kMax},    {kMin, -1, kMin},
        {-5, std::numeric_limits<int64_t>::min(), kMin},   {kMax, std::numeric_limits<int64_t>::min(), kMin},
    };
    for (const Case& c : cases) EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace game
