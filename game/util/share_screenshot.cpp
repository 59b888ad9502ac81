/*
 * Turns a button press into a screen capture and a share request, run as two routines in a row.
 * The first prepares the folder and asks for the image, the second hands its path and the text to
 * the share service. Without a usable folder the chain ends with a warning, before any capture or
 * share.
 */
#include "game/util/share_screenshot.hpp"

#include <system_error>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/services/screen_capture.hpp"
#include "engine/services/share_service.hpp"

namespace game {

void Share_Screenshot::reflect(engine::TypeBuilder<Share_Screenshot>& t) {
    t.field("GooglePlayLink", &Share_Screenshot::GooglePlayLink)
        .method("takeScreenShotAndShare", &Share_Screenshot::takeScreenShotAndShare);
}

std::string Share_Screenshot::shareText(const std::string& link) {
    const std::string linkText = "Get it for FREE!\n" + link;
    return "Check this game!" + linkText;
}

void Share_Screenshot::takeScreenShotAndShare() { startRoutine(takeScreenshotAndSave()); }

engine::Routine Share_Screenshot::takeScreenshotAndSave() {
    co_await engine::WaitForEndOfFrame{};
    const engine::PlatformServices& platform = engine().platform();
    if (platform.dataFolder.empty()) {
        engine::log::warning("{}: no data folder, no screenshot", gameObject().path());
        co_return;
    }
    const std::filesystem::path folder = platform.dataFolder / kFolder;
    std::error_code error;
    // The error_code form reports a failure instead of throwing. A folder that already exists is
    // no error, so later presses pass straight through.
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::log::warning("{}: screenshot folder {} not made: {}", gameObject().path(), folder.string(), error.message());
        co_return;
    }
    const std::filesystem::path destination = folder / kFile;
    if (platform.screenCapture) platform.screenCapture->captureScreenshot(destination);
    startRoutine(shareScreenshot(destination));
}

// The path is taken by value so that the routine owns its copy; a reference would dangle once
// takeScreenshotAndSave has ended and its local is gone.
engine::Routine Share_Screenshot::shareScreenshot(std::filesystem::path destination) {
    if (engine::ShareService* share = engine().platform().share) {
        share->share({destination, shareText(GooglePlayLink), kSubject, kMimeType});
    }
    // This is the only coroutine keyword in the body, so it is what makes the function a routine
    // at all.
    co_return;
}

}  // namespace game
