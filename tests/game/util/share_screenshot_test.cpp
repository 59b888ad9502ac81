/*
 * Tests the share button with a recording screen capture and a recording share service in place of
 * the platform's own. A press captures nothing by itself; the work is done when the engine runs
 * its next frame. Each test therefore presses, runs one frame and then compares the recorded files
 * and requests. The screenshot folder lies in a temporary directory that the fixture creates and
 * removes.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/services/screen_capture.hpp"
#include "engine/services/share_service.hpp"
#include "game/util/share_screenshot.hpp"
#include "tests/content/audio/temp_dir.hpp"

namespace game {
namespace {

struct RecordingCapture final : engine::ScreenCapture {
    void captureScreenshot(const std::filesystem::path& file) override { files.push_back(file); }
    std::vector<std::filesystem::path> files;
};

struct RecordingShare final : engine::ShareService {
    void share(const engine::ShareRequest& request) override { requests.push_back(request); }
    std::vector<engine::ShareRequest> requests;
};

class ShareScreenshot : public ::testing::Test {
protected:
    // All members, including the temporary directory and both recorders, are built before this
    // body runs, so their addresses can be handed to the platform here.
    ShareScreenshot() : engine({COUNTERSTEER_TEST_DATA_DIR, 1}) {
        engine.platform().dataFolder = data;
        engine.platform().screenCapture = &capture;
        engine.platform().share = &share;
        engine::GameObject& object = engine.activeScene().createObject("Share");
        button = object.addComponent<Share_Screenshot>();
        button->GooglePlayLink = "https://play.example/countersteer";
    }

    ~ShareScreenshot() override { std::filesystem::remove_all(data); }

    engine::Engine engine;
    std::filesystem::path data = content::audio::testing::makeTestDir();
    RecordingCapture capture;
    RecordingShare share;
    Share_Screenshot* button = nullptr;
};

TEST_F(ShareScreenshot, TwoQuickPresses_CaptureTheSameFileTwice_AndShareTwice) {
    button->takeScreenShotAndShare();
    button->takeScreenShotAndShare();
    EXPECT_TRUE(capture.files.empty()) << "the capture waits for the end of the frame";
    engine.frame(0.02f);
    const std::filesystem::path expected = data / "ScreenShots" / "temp_screenshot.png";
    // The file name is fixed, so the second press captures to the same path. The presses are not
    // merged: two captures and two requests come out.
    EXPECT_EQ(capture.files, (std::vector<std::filesystem::path>{expected, expected}));
    EXPECT_TRUE(std::filesystem::is_directory(data / "ScreenShots"));
    ASSERT_EQ(share.requests.size(), 2u);
    for (const engine::ShareRequest& request : share.requests) {
        EXPECT_EQ(request.image, expected);
        EXPECT_EQ(request.text, "Check this game!Get it for FREE!\nhttps://play.example/countersteer");
        EXPECT_EQ(request.subject, "Share Screenshot!");
        EXPECT_EQ(request.mimeType, "image/png");
    }
}

TEST_F(ShareScreenshot, EmptyLinkStillSharesTheText) {
    button->GooglePlayLink.clear();
    button->takeScreenShotAndShare();
    engine.frame(0.02f);
    ASSERT_EQ(share.requests.size(), 1u);
    // The line break before the link stays even when the link is empty.
    EXPECT_EQ(share.requests[0].text, "Check this game!Get it for FREE!\n");
}

// The temporary stream closes at the end of its statement, so the file is in place before the
// press. With its name taken, the folder cannot be created, and the button gives up before both
// the capture and the share.
TEST_F(ShareScreenshot, FolderThatCannotBeMade_SharesNothing) {
    // A file where the folder should be.
    { std::ofstream(data / "ScreenShots") << "not a folder"; }
    button->takeScreenShotAndShare();
    engine.frame(0.02f);
    EXPECT_TRUE(capture.files.empty());
    EXPECT_TRUE(share.requests.empty());
}

}  // namespace
}  // namespace game
