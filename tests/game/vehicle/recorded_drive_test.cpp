// The recorded drive: the sample clock, recording with R (toggling,
// continuing, a full recording), a bot replaying a drive in a loop while
// being pulled onto its line, and the file a stopped recording is saved to.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "game/vehicle/recorded_drift.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

/// The steps (1-based) of the first three samples at a quality.
std::vector<int> sampleSteps(float quality) {
    // The timer is passed by reference and carried from tick to tick, so the clock's own state
    // runs on across samples. The loop has no step limit and ends when three samples have come.
    std::vector<int> steps;
    float timer = 0.0f;
    for (int step = 1; steps.size() < 3; ++step) {
        if (sampleClockTick(timer, quality)) steps.push_back(step);
    }
    return steps;
}

TEST(SampleClock, TakesASampleEverySeventhStepAtQualityOneAndEveryFourthAtTwo) {
    EXPECT_EQ(sampleSteps(1.0f), (std::vector<int>{7, 14, 21}));
    EXPECT_EQ(sampleSteps(2.0f), (std::vector<int>{4, 8, 12}));
}

class Recording : public ::testing::Test {
protected:
    // Five steps are 0.1 s, past the 0.08 s after which the driving scenarios find a new car in
    // first gear.
    Recording() : drive(0) { drive.step(5); }
    Car& car() { return drive.car(); }
    /// R goes down in the next frame; the toggle acts in that frame's update.
    void pressR() {
        drive.input().setKey(engine::Key::R, true);
        drive.step();
        // Let go again so that a later pressR is a new press and not a key still held down.
        drive.input().setKey(engine::Key::R, false);
    }
    DrivingFixture drive;
};

TEST_F(Recording, RTogglesRecordingAndPressedAgainContinuesAfterTheLastSample) {
    ASSERT_EQ(car().history->position_history.size(), 5000u) << "allocated at creation";
    drive.input().setKey(engine::Key::W, true);
    pressR();
    ASSERT_TRUE(car().Recording);
    // The frame of the press does not count towards the interval: six steps after it give no
    // sample and the seventh gives the first.
    drive.step(6);
    EXPECT_EQ(car().frame, 0);
    drive.step();
    EXPECT_EQ(car().frame, 1);
    // The two positions differ by one step of travel, so 0.1 m in 0.02 s leaves room for speeds up
    // to 5 m/s.
    EXPECT_LT(glm::distance(car().history->position_history[0], car().transform().position()), 0.1f)
        << "sampled in step 7, before that step's physics moved the car";
    EXPECT_EQ(car().history->throttle_history[0], 1.0f);
    drive.step(7);
    EXPECT_EQ(car().frame, 2);

    pressR();
    EXPECT_FALSE(car().Recording);
    // Thirty steps would hold four samples if the clock still recorded.
    drive.step(30);
    EXPECT_EQ(car().frame, 2) << "nothing recorded while stopped";

    pressR();
    // Two intervals' worth of steps. The check asks for at least three samples, so it does not
    // depend on where in an interval the clock resumes.
    drive.step(14);
    EXPECT_GE(car().frame, 3);
    EXPECT_NE(car().history->position_history[2], engine::Vec3{0.0f}) << "continued at index 2";
    EXPECT_EQ(car().history->recorded, static_cast<std::size_t>(car().frame));
}

TEST_F(Recording, StopsWhenFullInsteadOfWritingPastItsArrays) {
    // Only the limit is lowered; the arrays keep their 5000 entries. 35 steps would give five
    // samples, so the limit is met at the third, and index 3 can still be read to show that it was
    // left at zero.
    car().max_frames = 3;
    pressR();
    drive.step(7 * 5);
    EXPECT_FALSE(car().Recording);
    EXPECT_EQ(car().frame, 3);
    EXPECT_EQ(car().history->recorded, 3u);
    EXPECT_EQ(car().history->position_history[3], engine::Vec3{0.0f});
}

TEST_F(Recording, HandsItsHistoriesToTheScenesRecordedDriftAndSavesThemWhenStopped) {
    engine::GameObject& holder = drive.engine().activeScene().createObject("Capture");
    auto& capture = *holder.addComponent<Recorded_Drift>();
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "countersteer-recorded-drive-test";
    // Cleared first so that a file left by an interrupted run cannot pass for this one's.
    std::filesystem::remove_all(dataDir);
    drive.engine().setDataDir(dataDir);
    car().capture.reset(&capture);
    pressR();
    drive.step(7 * 3);
    EXPECT_EQ(capture.drive, car().history) << "shared, not copied";
    pressR();

    std::ifstream in(dataDir / "drives" / "Proving.json");
    ASSERT_TRUE(in) << "saved when stopped";
    const nlohmann::json saved = nlohmann::json::parse(in);
    // The 21 steps gave samples at steps 7, 14 and 21. The file holds those three and not the 5000
    // allocated entries.
    EXPECT_EQ(saved["position_history"].size(), 3u);
    EXPECT_EQ(saved["steering_history"].size(), 3u);
    std::filesystem::remove_all(dataDir);
}

/// A bot on the proving ground replaying `drive` from a scene Recorded_Drift.
class Playback : public ::testing::Test {
protected:
    // The capture is given its histories before the bot is spawned, so the bot's creation sequence
    // meets a complete drive of three samples, 5 m apart along z at x = 30.
    Playback() : drive(0) {
        engine::GameObject& holder = drive.engine().activeScene().createObject("Recorded");
        auto& capture = *holder.addComponent<Recorded_Drift>();
        capture.setPositionHistory({{30, 0.6f, 0}, {30, 0.6f, 5}, {30, 0.6f, 10}});
        capture.setRotationHistory({engine::kIdentity, engine::kIdentity, engine::kIdentity});
        capture.setThrottleHistory({0.2f, 0.5f, 0.9f});
        capture.setSteeringHistory({0.3f, -0.6f, 1.5f});
        bot = &drive.spawnCar("cars/Kestrel", {30, 0.6f, 0}, [](Car& c) { c.AI = true; });
        drive.step(2);  // the creation sequence sets the drive up
    }
    DrivingFixture drive;
    Car* bot = nullptr;
};

// After a sample is played, frame already points at the next one, so it runs one ahead of the
// throttle: frame 1 goes with sample 0's 0.2, and playing sample 2 (0.9) wraps frame to 0.
TEST_F(Playback, PlaysEverySampleInTurnAndLoops) {
    ASSERT_EQ(bot->max_frames, 3);
    std::vector<int> frames;
    std::vector<float> throttle;
    for (int sample = 0; sample < 4; ++sample) {
        // Waits for frame to change instead of counting steps, which keeps the test independent of
        // the sampling interval.
        while (true) {
            const int before = bot->frame;
            drive.step();
            if (bot->frame != before) break;
        }
        frames.push_back(bot->frame);
        throttle.push_back(bot->ThrottleValue);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(throttle, (std::vector<float>{0.2f, 0.5f, 0.9f, 0.2f}));
}

TEST_F(Playback, KeepsTheSampledInputsBetweenSamplesWhileBeingPulledTowardsTheLine) {
    while (bot->frame != 2) drive.step();
    // Frame 2 means that sample 1 was the last one played. Its recorded -0.6 reaches the car
    // divided by 1.5, as -0.4.
    EXPECT_FLOAT_EQ(bot->SteerValue, -0.6f / 1.5f);
    bot->transform().setPosition({36, 0.6f, 10});  // 6 m off the line beside sample 2
    drive.step();
    EXPECT_FLOAT_EQ(bot->SteerValue, -0.6f / 1.5f) << "no sample in this step";
    const float off = bot->transform().position().x - 30.0f;
    // One step must take off more than 5 % of the 6 m, leaving under 5.7 m.
    EXPECT_LT(off, 6.0f * 0.95f);
    drive.step(10);
    // Only x is measured, because the line stays at x = 30 while its samples move along z. A pull
    // of just 5 % a step would still leave about 3.4 m after eleven steps, so the 3 m bound asks
    // for more.
    EXPECT_LT(bot->transform().position().x - 30.0f, 6.0f * 0.5f);
}

TEST(PlaybackWithoutADrive, LeavesTheBotsInputsAlone) {
    DrivingFixture drive(0);
    Car& bot = drive.spawnCar("cars/Kestrel", {30, 0.6f, 0}, [](Car& c) {
        c.AI = true;
        c.ThrottleValue = 0.4f;
    });
    // Long enough for four samples, so a bot that played anything would have moved frame on.
    drive.step(30);
    EXPECT_EQ(bot.ThrottleValue, 0.4f);
    EXPECT_EQ(bot.frame, 0);
}

}  // namespace
}  // namespace game::testing
