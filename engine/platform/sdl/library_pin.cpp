#include "engine/platform/sdl/library_pin.hpp"

#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions();

// Read by LeakSanitizer when the program is built with it; allocations whose
// stacks pass through these driver libraries are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n";
}

namespace engine::platform::sdl {

namespace {

// RTLD_NOLOAD only takes another reference on libraries already loaded;
// RTLD_NODELETE keeps them mapped after the last dlclose.
void pin(std::initializer_list<const char*> names) {
    for (const char* name : names) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

void pinGlDriverLibraries() {
    pin({"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0", "swrast_dri.so",
         "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"});
}

void pinDeviceDiscoveryLibraries() { pin({"libudev.so.1", "libudev.so.0"}); }

}  // namespace engine::platform::sdl
