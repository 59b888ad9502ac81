#pragma once
// What the platform offers the game besides the frame loop: the advertising
// network, the share step, the screen capture and the persistent data folder.
// The application fills these in (the desktop's house adverts and share step,
// a phone build its own); engine/services/ holds the interfaces. A null
// service is a platform without it: no advert ever loads, nothing is shared,
// no screen is captured.

#include <filesystem>

namespace engine {

class AdvertService;
class ShareService;
class ScreenCapture;

struct PlatformServices {
    AdvertService* adverts = nullptr;
    ShareService* share = nullptr;
    ScreenCapture* screenCapture = nullptr;
    /// Where the saved state, screenshots and caches live; empty in runs without one.
    std::filesystem::path dataFolder;
};

}  // namespace engine
