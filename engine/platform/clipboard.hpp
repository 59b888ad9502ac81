#pragma once
// The system clipboard (SDL's): works while a window is open.

#include <string>

namespace engine::platform {

/// Puts `text` on the clipboard; false, with a log line, when the platform refuses.
bool setClipboardText(const std::string& text);

}  // namespace engine::platform
