#pragma once
// The screen as a PNG: a request is written once the frame in progress has
// been drawn, at the screen's native resolution, so that the file shows the
// whole frame (interface included).

#include <filesystem>

namespace engine {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    /// Asks for the next drawn frame in `file`, replacing what is there.
    virtual void captureScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace engine
