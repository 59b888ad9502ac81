/*
 * Creates one shared off-screen window on first use and keeps the error text if that fails.
 */
#include "tests/engine/render/offscreen_gl.hpp"

#include <cstdlib>
#include <exception>

namespace engine::render::test {

OffscreenGl& OffscreenGl::get(int width, int height) {
    // Later calls get this same window, whatever size they ask for.
    static OffscreenGl instance(width, height);
    return instance;
}

OffscreenGl::OffscreenGl(int width, int height) {
    // Must precede the window's creation, when SDL chooses its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::platform::WindowSettings settings;
    settings.offscreen = true;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    try {
        m_window = std::make_unique<engine::platform::Window>(settings);
    } catch (const std::exception& error) {
        m_failure = error.what();
    }
}

}  // namespace engine::render::test
