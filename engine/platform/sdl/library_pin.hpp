#pragma once
// Keeps libraries that SDL loads at run time loaded until the process ends.
//
// Mesa's drivers keep a few allocations for the life of the process. When SDL
// unloads the driver at shutdown, a leak-checking build (AddressSanitizer)
// reports them from an unnamed module and fails the run. Pinned, the reports
// name the driver and library_pin.cpp's suppression list silences them.
//
// SDL's device discovery loads libudev and unloads it when the controller
// support stops; the main thread's slot for libudev's thread-local storage
// then points at freed memory, and the leak checker's scan of it at exit
// crashes. Pinned, the storage stays valid.
//
// In other builds pinning only keeps loaded what would be unloaded at exit.

namespace engine::platform::sdl {

void pinGlDriverLibraries();
void pinDeviceDiscoveryLibraries();

}  // namespace engine::platform::sdl
