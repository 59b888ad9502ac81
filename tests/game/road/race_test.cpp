// Race mode on the proving ground: the opponent's power, the start
// positions, the count-down with its horn, the release, and the decision at
// the player's crossing with its payout and the return to "garage".

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/text.hpp"
#include "game/road/race.hpp"
#include "game/road/register_types.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

// The expected numbers fit power + prize × r / 100 − 5 with the fraction dropped. For a prize of
// 1000 and r = 1.37 that is 100 + 13.7 − 5 = 108.7, so 108; rounding would give 109. Without a
// prize, r has no effect and the opponent is 5 below the player.
TEST(RacePower, IsThePlayersPlusTheDrawnShareOfThePrizeLessFive) {
    struct Case {
        int prize;
        float r;
        int expected;
    };
    for (const Case& c : {Case{0, 1.0f, 95}, Case{0, 2.0f, 95}, Case{150, 1.5f, 97}, Case{1000, 1.37f, 108},
                          Case{1000, 2.0f, 115}}) {
        EXPECT_EQ(Race::opponentPower(100, c.prize, c.r), c.expected) << c.prize << " × " << c.r;
    }
}

/// A race on the proving ground: `spawnCount` start positions 6 m apart
/// across the pad, the finish 200 m ahead, a status text and a horn.
class RaceTrack {
public:
    explicit RaceTrack(int spawnCount, std::uint64_t seed = 1) : drive(0) {
        registerRoadTypes(drive.engine().types());
        drive.engine().destroy(drive.car().gameObject());  // the proving ground's own car
        // The start positions are drawn from this generator, so the seed has to be set before the
        // race starts for a run to repeat.
        drive.engine().random().seed(seed);
        engine::Scene& scene = drive.engine().activeScene();
        engine::GameObject& object = scene.createObject("Race");
        // The object stays inactive until the prefab, spawns, finish, status and horn are set,
        // because the race needs them when it starts.
        object.setActive(false);
        race = object.addComponent<Race>();
        race->CarPrefab = drive.engine().assets().loadTemplate("cars/Kestrel");
        for (int i = 0; i < spawnCount; ++i) {
            engine::GameObject& spawn = scene.createObject("Spawn" + std::to_string(i));
            // With i = 0, 1, 2 the x values are −6, 0 and 6. The cars race towards greater z, from
            // −250 to the finish at −50.
            spawn.transform().setPosition({-6.0f + 6.0f * static_cast<float>(i), 0.6f, -250.0f});
            race->spawns.push_back(&spawn.transform());
        }
        engine::GameObject& finish = scene.createObject("Finish");
        finish.transform().setPosition({0.0f, 0.0f, -50.0f});
        race->finish = &finish.transform();
        race->status = scene.createObject("Status").addComponent<engine::ui::Text>();
        horn = scene.createObject("Horn").addComponent<engine::audio::AudioSource>();
        // A horn that played on waking would be counted as a count-down signal.
        horn->playOnAwake = false;
        horn->setClip(std::static_pointer_cast<engine::audio::AudioClip>(drive.engine().assets().load(engine::audio::AudioClip::kAssetKind, "audio/Click_Simple")));
        race->horn_sound = horn;
        object.setActive(true);
        drive.step();  // the race starts
    }
    Car& player() { return *race->player->getComponent<Car>(); }
    Car& bot() { return *race->bot->getComponent<Car>(); }
    // Compares x alone with a tolerance of 1 m; as the spawns are 6 m apart, at most one can
    // match. A car away from them gives −1.
    int spawnOf(const Car& car) const {
        for (std::size_t i = 0; i < race->spawns.size(); ++i) {
            if (std::abs(car.transform().position().x - race->spawns[i]->position().x) < 1.0f) return static_cast<int>(i);
        }
        return -1;
    }
    /// Both cars moved to z, the player `lead` m ahead of the opponent.
    void placeAt(float z, float lead) {
        player().transform().setPosition({-6.0f, 0.6f, z + lead});
        bot().transform().setPosition({6.0f, 0.6f, z});
    }

    DrivingFixture drive;
    Race* race = nullptr;
    engine::audio::AudioSource* horn = nullptr;
};

TEST(RaceStart, PlayerAndOpponentNeverShareAStartPosition) {
    std::vector<int> playerSpawns;
    for (int spawnCount : {2, 3}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            RaceTrack track(spawnCount, seed);
            const int p = track.spawnOf(track.player());
            const int b = track.spawnOf(track.bot());
            ASSERT_GE(p, 0);
            // The opponent takes the first spawn the player left free: 1 when the player drew 0,
            // otherwise 0. With three spawns it therefore does not stand on spawn 2.
            EXPECT_EQ(b, p == 0 ? 1 : 0) << spawnCount << " spawns, seed " << seed;
            if (spawnCount == 3) playerSpawns.push_back(p);
        }
    }
    EXPECT_NE(std::find(playerSpawns.begin(), playerSpawns.end(), 2), playerSpawns.end())
        << "with three spawns the player can take the third";
}

TEST(RaceStart, TagsTheOpponentAndLeavesOnlyThePlayersCameraTarget) {
    RaceTrack track(2);
    EXPECT_EQ(track.race->bot->tag, "Bot");
    EXPECT_TRUE(track.bot().AI);
    EXPECT_FALSE(track.bot().Cam->gameObject().activeSelf());
    EXPECT_TRUE(track.player().Cam->gameObject().activeSelf());
    EXPECT_TRUE(track.player().WaitMode);
}

TEST(RaceCountDown, SoundsTheHornAtTwoOneAndGoThenReleasesBothCars) {
    RaceTrack track(2);
    std::vector<std::string> shown{track.race->status->text};
    int horns = 0;
    for (int i = 0; i < 50 * 5; ++i) {
        // Stopping the horn as soon as it is heard makes a sound that lasts several steps count
        // once.
        if (track.horn->isPlaying()) {
            ++horns;
            track.horn->Stop();
        }
        track.drive.step();
        // Keeps changes of the text alone, so a number shown for many steps gives one entry. The
        // first entry was read after the constructor's step, when the count already stood at "3".
        if (track.race->status->text != shown.back()) shown.push_back(track.race->status->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "Go!", ""}));
    EXPECT_EQ(horns, 3);
    EXPECT_FALSE(track.player().WaitMode);
    EXPECT_FALSE(track.bot().WaitMode);
    EXPECT_EQ(track.player().EBrakeValue, 0.0f);
    EXPECT_GE(track.bot().gear, 1);
}

TEST(RaceFinish, AheadOfTheOpponentWinsThePrizeAndReturnsToTheGarage) {
    RaceTrack track(2);
    // Both values are stored after the race has started, so the payout has to read them at the
    // finish: 1000 + 250 = 1250.
    track.drive.store().setInt("Prize", 250);
    track.drive.store().setInt("Cash", 1000);
    // The finish is at z = −50, so the opponent at −40 and the player at −37 are both past it, and
    // the 3 m lead decides.
    track.placeAt(-40.0f, 3.0f);
    track.drive.step();
    EXPECT_TRUE(track.race->Finished);
    EXPECT_TRUE(track.race->Win);
    EXPECT_EQ(track.drive.store().getInt("Cash"), 1250);
    EXPECT_EQ(track.race->status->text, "You Win!");
    EXPECT_TRUE(track.player().WaitMode);
    track.drive.step();
    EXPECT_EQ(track.bot().BrakeValue, 1.0f) << "held while finished";
    // By 1.1 s after the decision the payout has replaced the result text, but the garage load has
    // not begun; 2 s later it has.
    track.drive.seconds(1.1f);
    EXPECT_EQ(track.race->status->text, "+250$");
    EXPECT_EQ(track.race->garageLoad(), nullptr);
    track.drive.seconds(2.0f);
    ASSERT_NE(track.race->garageLoad(), nullptr);
    EXPECT_EQ(track.race->garageLoad()->sceneName(), "garage");
}

TEST(RaceFinish, ADeadHeatLosesAndPaysNothing) {
    RaceTrack track(2);
    track.drive.store().setInt("Prize", 250);
    // Equal z is no lead, so the player loses. Cash was not stored before and still reads 0
    // afterwards.
    track.placeAt(-40.0f, 0.0f);
    track.drive.step();
    EXPECT_TRUE(track.race->Finished);
    EXPECT_FALSE(track.race->Win);
    EXPECT_EQ(track.drive.store().getInt("Cash"), 0);
    EXPECT_EQ(track.race->status->text, "You Lose!");
    track.drive.seconds(2.1f);
    ASSERT_NE(track.race->garageLoad(), nullptr);
    EXPECT_EQ(track.race->garageLoad()->sceneName(), "garage");
}

TEST(RaceFinish, AWinWithoutAStoredPrizeShowsPlusNothing) {
    RaceTrack track(2);
    track.placeAt(-40.0f, 5.0f);
    track.drive.seconds(1.1f);
    EXPECT_TRUE(track.race->Win);
    EXPECT_EQ(track.race->status->text, "+0$");
}

TEST(RaceFinish, TheOpponentCrossingFirstDecidesNothing) {
    RaceTrack track(2);
    // The opponent is 30 m past the finish while the player is still at the start, 200 m short of
    // it: the decision waits for the player's crossing.
    track.bot().transform().setPosition({6.0f, 0.6f, -20.0f});
    track.drive.step();
    EXPECT_FALSE(track.race->Finished);
}

}  // namespace
}  // namespace game::testing
