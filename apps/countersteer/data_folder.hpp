#pragma once
// Where the game keeps what persists between runs: the saved player state,
// the developer log, screenshots and generated sound caches.

#include <filesystem>

namespace app {

/// $XDG_DATA_HOME/countersteer, or ~/.local/share/countersteer.
std::filesystem::path defaultDataFolder();

/// Creates the folder if needed; throws std::runtime_error naming it when that fails.
void ensureFolder(const std::filesystem::path& folder);

}  // namespace app
