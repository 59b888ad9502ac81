#pragma once
// `Share_Screenshot`: the camera button's behaviour. A press waits for the
// end of the frame, asks for the whole screen at native resolution in
// <data folder>/ScreenShots/temp_screenshot.png (one name, overwritten by
// every press; the folder is made on the first) and hands that file with the
// share text to the platform's share step at once, without waiting for the
// file to be written. Each press runs on its own: two quick presses write the
// same file twice and share twice.

#include <filesystem>
#include <string>

#include "engine/core/behaviour.hpp"

namespace game {

class Share_Screenshot : public engine::Reflected<Share_Screenshot, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Share_Screenshot";
    static void reflect(engine::TypeBuilder<Share_Screenshot>& t);

    static constexpr const char* kFolder = "ScreenShots";
    static constexpr const char* kFile = "temp_screenshot.png";
    static constexpr const char* kSubject = "Share Screenshot!";
    static constexpr const char* kMimeType = "image/png";

    /// The game's store page, put at the end of the share text (a setting of the scene).
    std::string GooglePlayLink;

    /// "Check this game!" + "Get it for FREE!\n" + the link, no separator between the sentences.
    static std::string shareText(const std::string& link);

    void takeScreenShotAndShare();
    engine::Routine takeScreenshotAndSave();
    engine::Routine shareScreenshot(std::filesystem::path destination);
};

}  // namespace game
