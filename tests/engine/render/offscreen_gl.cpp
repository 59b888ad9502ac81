#include "tests/engine/render/offscreen_gl.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <exception>

extern "C" const char* __lsan_default_suppressions();

// Mesa's drivers keep a few allocations for the life of the process; they are
// reported as leaks at exit. The driver libraries are pinned (see below) so
// that the reports name them and these lines can suppress them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa.so\nleak:libglapi.so\n";
}

namespace engine::render::test {
namespace {

// Keeps the GL driver loaded until the very end so that leak reports from it
// can be told apart from ours.
void pinDriverLibraries() {
    for (const char* name : {"libEGL_mesa.so.0", "libglapi.so.0", "libgallium_dri.so", "swrast_dri.so",
                             "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"}) {
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace

OffscreenGl& OffscreenGl::get(int width, int height) {
    static OffscreenGl instance(width, height);
    return instance;
}

OffscreenGl::OffscreenGl(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::platform::WindowSettings settings;
    settings.offscreen = true;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    try {
        m_window = std::make_unique<engine::platform::Window>(settings);
        pinDriverLibraries();
    } catch (const std::exception& error) {
        m_failure = error.what();
    }
}

}  // namespace engine::render::test
