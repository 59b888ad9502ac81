// A process killed in the middle of its frames keeps every frame it had
// committed, and leaves a store that opens cleanly.

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/store/prefs_store.hpp"
#include "tests/engine/store/child_process.hpp"
#include "tests/engine/store/store_test_support.hpp"

namespace engine {
namespace {

using store_test::ChildProcess;
using store_test::LogCapture;
using store_test::TempFolder;

constexpr int kSlotCount = 100;  // as written by prefs_store_child write-frames
constexpr int kRounds = 5;

TEST(PrefsStoreCrash, KilledWriter_KeepsEveryCommittedFrame) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    std::mt19937 random(20261223);  // fixed seed: a failure can be replayed
    std::set<int32_t> reported;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        {
            ChildProcess writer("write-frames", path);
            const int framesBeforeKill = std::uniform_int_distribution<int>(5, 60)(random);
            for (int i = 0; i < framesBeforeKill; ++i) {
                const std::optional<std::string> line = writer.readLine();
                ASSERT_TRUE(line.has_value()) << "the writer stopped early";
                reported.insert(std::stoi(*line));
            }
            // Land the kill at a varying point of the next frame's sets or commit.
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random)));
            writer.kill();
            // Lines already in the pipe were printed after their commit.
            while (const std::optional<std::string> line = writer.readLine()) reported.insert(std::stoi(*line));
        }

        LogCapture log;
        auto store = PrefsStore::open(path);
        EXPECT_TRUE(log.linesAt(log::Level::Error).empty());
        EXPECT_TRUE(folder.namesStartingWith("prefs.db.broken").empty());

        for (int32_t frame : reported) ASSERT_EQ(store->getInt(fmt::format("frame{}", frame)), frame);
        // The last frame on disk is whole: all its sets or none of them.
        const int32_t last = store->getInt("frame");
        EXPECT_GE(last, *reported.rbegin());
        EXPECT_FALSE(store->hasKey(fmt::format("frame{}", last + 1)));
        for (int slot = 0; slot < kSlotCount; ++slot) ASSERT_EQ(store->getInt(fmt::format("slot{}", slot)), last);
    }
}

}  // namespace
}  // namespace engine
