#pragma once
// Reference-counted SDL subsystem start-up: each holder keeps its subsystems
// alive; SDL counts nested initialisations itself.

#include <cstdint>

namespace engine::platform::sdl {

class SubsystemGuard {
public:
    /// `flags` are SDL_INIT_* bits. Throws PlatformError with SDL's reason.
    explicit SubsystemGuard(std::uint32_t flags);
    ~SubsystemGuard();
    SubsystemGuard(const SubsystemGuard&) = delete;
    SubsystemGuard& operator=(const SubsystemGuard&) = delete;

private:
    std::uint32_t m_flags;
};

}  // namespace engine::platform::sdl
