#pragma once
// Keeps the GL driver's libraries loaded until the process ends.
//
// Mesa's drivers keep a few allocations for the life of the process. When SDL
// unloads the driver at shutdown, a leak-checking build (AddressSanitizer)
// reports them from an unnamed module and fails the run. Pinned, the reports
// name the driver and gl_driver_pin.cpp's suppression list silences them; in
// other builds pinning only keeps loaded what would be unloaded at exit.

namespace engine::platform::sdl {

void pinGlDriverLibraries();

}  // namespace engine::platform::sdl
