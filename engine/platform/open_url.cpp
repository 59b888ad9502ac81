#include "engine/platform/open_url.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"

namespace engine::platform {

void openUrl(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) log::error("could not open {} in a browser: {}", address, SDL_GetError());
}

}  // namespace engine::platform
