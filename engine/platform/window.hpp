#pragma once
// A desktop or phone window with an OpenGL 3.3 core context (libepoxy loads
// the entry points). One window per process is the expected use; the GL
// context is current on the creating thread.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine::platform {

struct WindowSettings {
    std::string title = "Countersteer";
    /// Client-area size in screen coordinates (equal to pixels unless the
    /// display is high-DPI).
    int width = 1280;
    int height = 720;
    bool resizable = true;
    /// Borderless full-screen on the current display.
    bool fullscreen = false;
    bool vsync = true;
    /// Use SDL's off-screen video driver: no display needed, the context comes
    /// from EGL (Mesa's llvmpipe on machines without a GPU). For render tests,
    /// screenshots and the scenario runner.
    bool offscreen = false;
    /// Create the window without showing it (a visible driver still needs a
    /// display; the window just stays unmapped).
    bool hidden = false;
};

class Window {
public:
    /// Opens the window and makes its GL context current. Throws
    /// PlatformError naming what failed (video driver, window, context).
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Client-area size in screen coordinates (what mouse positions use).
    glm::ivec2 size() const;
    /// Drawable size in pixels (what the renderer draws at).
    glm::ivec2 pixelSize() const;
    bool isMinimised() const;
    bool isFullscreen() const;
    void setFullscreen(bool fullscreen);
    void toggleFullscreen();
    /// Client-area size in screen coordinates; sizes below 1 are refused with a warning.
    void setSize(int width, int height);
    /// Returns false when the driver refused the swap interval (the off-screen
    /// driver has no vertical blank); vsync() then reports the old state.
    bool setVsync(bool enabled);
    bool vsync() const;
    void setTitle(const std::string& title);
    /// Shows or hides the mouse pointer over the window.
    void setCursorVisible(bool visible);
    /// Moves the mouse pointer to `point`, window coordinates (origin top left).
    void warpPointer(glm::ivec2 point);

    void makeCurrent();
    void swapBuffers();

    /// The identifier events carry to name this window.
    std::uint32_t id() const;
    /// "4.5 (Core Profile) Mesa 22.3.6"-style version of the current context.
    std::string glVersion() const;
    /// Name of the GL implementation ("llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string glRenderer() const;
    /// Name of the SDL video driver in use ("x11", "wayland", "offscreen").
    std::string videoDriver() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::platform
