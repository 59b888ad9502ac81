// The race strip as it ships, in the assembled game: while the player waits
// at the start, the opponent replays its recorded drive along its line to the
// finish, and the race stays undecided; flat out, the player's crossing
// decides by depth and a win pays the prize.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "apps/countersteer/game_app.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/input.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/core/transform.hpp"
#include "game/road/race.hpp"
#include "game/vehicle/car.hpp"

namespace {

constexpr float kFinishZ = 900.0f;

/// Metres from p to the segment a-b.
float offLine(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

class RaceStrip : public ::testing::Test {
protected:
    RaceStrip() : data(std::filesystem::temp_directory_path() / ("countersteer-race-strip-" + std::to_string(::getpid()))) {
        app::AppOptions options;
        options.headless = true;
        options.dataDir = data;
        options.cacheDir = std::filesystem::temp_directory_path() / "countersteer-test-cache";
        options.contentDir = COUNTERSTEER_CONTENT_DIR;
        game = std::make_unique<app::GameApp>(options);
        game->engine().loadSceneNow("RaceStrip");
        game->engine().runPendingStarts();
        race = game->engine().findObjectOfType<game::Race>();
    }
    ~RaceStrip() override {
        game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    std::filesystem::path data;
    std::unique_ptr<app::GameApp> game;
    game::Race* race = nullptr;
};

TEST_F(RaceStrip, TheOpponentReplaysItsLineToTheFinishWhileThePlayerWaits) {
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(race->bot);
    game::Car& bot = *race->bot->getComponent<game::Car>();
    game->engine().frame(0.02f);  // the creation sequence hands the bot its drive
    ASSERT_TRUE(bot.history);
    ASSERT_GT(bot.history->recorded, 100u);
    float worst = 0.0f;
    int samples = 0;
    for (int step = 0; step < 50 * 60 && bot.transform().position().z < kFinishZ; ++step) {
        const int before = bot.frame;
        game->engine().frame(0.02f);
        // During the count-down it is pulled over from its start position onto the line.
        if (bot.frame == before || bot.WaitMode) continue;
        // The bot is pulled towards the sample after the one it has just taken,
        // so it runs up to one sample ahead: measured from its recorded line.
        const std::vector<glm::vec3>& line = bot.history->position_history;
        const std::size_t at = static_cast<std::size_t>(before);
        const float off = std::min(offLine(bot.transform().position(), line[at == 0 ? 0 : at - 1], line[at]),
                                   offLine(bot.transform().position(), line[at], line[std::min(at + 1, line.size() - 1)]));
        worst = std::max(worst, off);
        ++samples;
    }
    EXPECT_GE(bot.transform().position().z, kFinishZ) << "the opponent reaches the finish";
    EXPECT_GT(samples, 100);
    EXPECT_LT(worst, 2.0f) << "metres off its recording at the worst sample";
    EXPECT_FALSE(race->Finished) << "only the player's crossing decides";
}

TEST_F(RaceStrip, FlatOutThePlayersCrossingDecidesByDepthAndPaysAWin) {
    ASSERT_NE(race, nullptr);
    game->engine().prefs().setInt("Prize", 300);
    game::Car& player = *race->player->getComponent<game::Car>();
    game::Car& bot = *race->bot->getComponent<game::Car>();
    game->engine().input().setKey(engine::Key::W, true);
    for (int step = 0; step < 50 * 90 && !race->Finished; ++step) game->engine().frame(0.02f);
    ASSERT_TRUE(race->Finished) << "the player reaches the line";
    // Decided in the last frame's step; the cars are far enough apart that one step's travel changes nothing.
    ASSERT_GT(std::abs(player.transform().position().z - bot.transform().position().z), 2.0f);
    EXPECT_EQ(race->Win, player.transform().position().z > bot.transform().position().z);
    EXPECT_EQ(game->engine().prefs().getInt("Cash"), race->Win ? 300 : 0);
}

}  // namespace
