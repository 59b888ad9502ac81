#include "engine/platform/clipboard.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"

namespace engine::platform {

bool setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log::info("clipboard not set: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::platform
