// SDL adapter: the window and its OpenGL context.
#include "engine/platform/window.hpp"

#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.hpp"
#include "engine/platform/platform_error.hpp"
#include "engine/platform/sdl/library_pin.hpp"
#include "engine/platform/sdl/sdl_subsystem.hpp"

namespace engine::platform {
namespace {

constexpr const char* kOffscreenDriver = "offscreen";

// Must run before the video subsystem starts: SDL picks its driver then.
void chooseVideoDriver(bool offscreen) {
    // SDL_SetHint gives way to an SDL_VIDEODRIVER environment variable, so the request can go
    // unheeded; the constructor compares the driver in use afterwards.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, kOffscreenDriver);
}

// Without a display SDL falls back to drivers whose windows nobody sees; a
// player would be left with a game running where it cannot be seen.
bool driverShowsNothing(std::string_view driver) { return driver == kOffscreenDriver || driver == "dummy"; }

// An empty variable counts as missing: DISPLAY set to ":0" gives "DISPLAY=:0", while DISPLAY set
// to nothing gives "DISPLAY unset".
std::string displayVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(name) + "=" + value : std::string(name) + " unset";
}

// Returns the error instead of throwing it, so the throw stays visible at each call; `detail`
// closes the bracketed part of the message.
NoDisplayError noDisplay(const std::string& detail) {
    return NoDisplayError("no display to open a window on (looked for X11 and Wayland: " + displayVariable("DISPLAY") +
                          ", " + displayVariable("WAYLAND_DISPLAY") + "; " + detail + ")");
}

// SDL applies these attributes to windows and contexts created afterwards and needs the video
// subsystem running to accept them, so the call belongs between Impl's construction and
// SDL_CreateWindow.
void requestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own multi-sampled targets; the window's
    // buffer only receives the finished frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// glGetString returns null when it fails, and building a std::string from null is undefined, so
// failure becomes an empty string.
std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

}  // namespace

// Owns the SDL objects. The destructor body runs before the members are destroyed, so the order is
// context, window, then the hold on the video subsystem; `video` must outlive the other two.
struct Window::Impl {
    // The comma operator sets the hint first and then yields SDL_INIT_VIDEO, so the driver is
    // chosen before the guard's constructor starts SDL's video.
    explicit Impl(bool offscreen) : video((chooseVideoDriver(offscreen), SDL_INIT_VIDEO)) {}
    ~Impl() {
        // Either pointer is still null when Window's constructor throws partway; m_impl is already
        // built by then, so its destructor releases whatever was created.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
    sdl::SubsystemGuard video;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
};

Window::Window(const WindowSettings& settings)
    : m_impl([&settings] {
          // The lambda is called on the spot so that a failed start can be caught while m_impl is
          // being initialised. On screen, the failure becomes a NoDisplayError listing the display
          // variables; off screen, no display is needed and the error passes on unchanged.
          try {
              return std::make_unique<Impl>(settings.offscreen);
          } catch (const PlatformError& e) {
              if (settings.offscreen) throw;
              throw noDisplay(e.what());
          }
      }()) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // Starting without an error is not enough: "x11" passes, but "dummy", "offscreen" or no driver
    // at all ends here when a visible window was asked for.
    if (!settings.offscreen && (driver == nullptr || driverShowsNothing(driver))) {
        throw noDisplay(std::string("SDL offered only its '") + (driver ? driver : "none") + "' video driver");
    }
    // SDL keeps the driver it first started with, so a hint set while video is already running
    // changes nothing.
    if (settings.offscreen && (driver == nullptr || std::string_view(driver) != kOffscreenDriver)) {
        throw PlatformError(std::string("off-screen window requested but SDL's video driver is '") +
                            (driver ? driver : "none") + "' (it was started earlier with another driver)");
    }
    requestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    m_impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
    if (!m_impl->window) {
        throw PlatformError(std::string("could not open a ") + std::to_string(settings.width) + "x" +
                            std::to_string(settings.height) + " window (" + SDL_GetError() + ")");
    }
    // Creating the context also makes it current on this thread, which the version query, the swap
    // interval and the GL strings below depend on.
    m_impl->context = SDL_GL_CreateContext(m_impl->window);
    if (!m_impl->context) {
        throw PlatformError(std::string("could not create an OpenGL 3.3 core context on video driver '") +
                            (driver ? driver : "none") + "' (" + SDL_GetError() + ")");
    }
    // Pinning affects only libraries that are already loaded, so it has to follow the context's
    // creation, which brings the driver in.
    sdl::pinGlDriverLibraries();
    // epoxy encodes the version as ten times major plus minor: 3.3 is 33 and 4.5 is 45.
    if (epoxy_gl_version() < 33) {
        throw PlatformError("the OpenGL context is version " + glVersion() + ", 3.3 or later is needed");
    }
    // The result is ignored on purpose: a refused swap interval leaves vsync() false, and the
    // window still opens.
    setVsync(settings.vsync);
    log::info("window: {}x{} pixels, OpenGL {} on {} (video driver {})", pixelSize().x, pixelSize().y,
              glVersion(), glRenderer(), videoDriver());
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Window::~Window() = default;

glm::ivec2 Window::size() const {
    glm::ivec2 result;
    SDL_GetWindowSize(m_impl->window, &result.x, &result.y);
    return result;
}

glm::ivec2 Window::pixelSize() const {
    glm::ivec2 result;
    SDL_GL_GetDrawableSize(m_impl->window, &result.x, &result.y);
    return result;
}

bool Window::isMinimised() const { return (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_MINIMIZED) != 0; }

bool Window::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so either kind of full
    // screen counts.
    return (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool fullscreen) {
    // Flags of 0 return to a normal window. Nothing is stored here, so after a failure
    // isFullscreen() still reports SDL's own state.
    if (SDL_SetWindowFullscreen(m_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning("window: could not {} full screen ({})", fullscreen ? "enter" : "leave", SDL_GetError());
    }
}

void Window::toggleFullscreen() { setFullscreen(!isFullscreen()); }

void Window::setSize(int width, int height) {
    if (width < 1 || height < 1) {
        log::warning("window: refused the size {}x{}", width, height);
        return;
    }
    SDL_SetWindowSize(m_impl->window, width, height);
}

bool Window::setVsync(bool enabled) {
    // An interval of 1 waits for the vertical blank and 0 swaps at once. SDL applies it to the
    // current context, and m_impl->vsync changes only after success.
    if (SDL_GL_SetSwapInterval(enabled ? 1 : 0) != 0) {
        log::info("window: the driver keeps its swap interval ({})", SDL_GetError());
        return false;
    }
    m_impl->vsync = enabled;
    return true;
}

bool Window::vsync() const { return m_impl->vsync; }

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(m_impl->window, title.c_str()); }

void Window::setCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void Window::warpPointer(glm::ivec2 point) { SDL_WarpMouseInWindow(m_impl->window, point.x, point.y); }

void Window::makeCurrent() { SDL_GL_MakeCurrent(m_impl->window, m_impl->context); }

void Window::swapBuffers() { SDL_GL_SwapWindow(m_impl->window); }

std::uint32_t Window::id() const { return SDL_GetWindowID(m_impl->window); }

std::string Window::glVersion() const { return glString(GL_VERSION); }

std::string Window::glRenderer() const { return glString(GL_RENDERER); }

std::string Window::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

}  // namespace engine::platform
