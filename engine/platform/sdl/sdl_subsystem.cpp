/*
 * Ties SDL subsystem start-up to an object's lifetime; a failed start throws from the constructor,
 * so the destructor quits only what started.
 */
#include "engine/platform/sdl/sdl_subsystem.hpp"

#include <SDL.h>

#include "engine/platform/platform_error.hpp"

namespace engine::platform::sdl {

SubsystemGuard::SubsystemGuard(std::uint32_t flags) : m_flags(flags) {
    if (SDL_InitSubSystem(flags) != 0) {
        throw PlatformError(std::string("SDL could not start (") + SDL_GetError() + ")");
    }
}

SubsystemGuard::~SubsystemGuard() { SDL_QuitSubSystem(m_flags); }

}  // namespace engine::platform::sdl
