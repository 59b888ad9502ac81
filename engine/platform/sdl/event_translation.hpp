#pragma once
// SDL adapter: turns one SDL event into our plain event. Device hot-plugging
// needs the pump's state and is handled there.

#include <optional>

#include <SDL_events.h>

#include "engine/platform/events.hpp"

namespace engine::platform::sdl {

Key translateKey(SDL_Keycode keycode);

/// nullopt for events we do not report (or that need the pump's state).
std::optional<Event> translateEvent(const SDL_Event& event);

}  // namespace engine::platform::sdl
