#pragma once
// Where the game keeps what persists between runs: the saved player state,
// the developer log, screenshots and generated sound caches.

#include <filesystem>

namespace app {

/// $XDG_DATA_HOME/countersteer, or ~/.local/share/countersteer.
std::filesystem::path defaultDataFolder();

/// The scenes and templates: `<prefix>/share/countersteer` beside an installed
/// executable at `<prefix>/bin`; for a game run from its build folder
/// (`executable` inside `buildFolder`), the source tree's `buildTreeContent`.
/// Throws std::runtime_error naming the place looked at when it holds no scene list.
std::filesystem::path defaultContentFolder(const std::filesystem::path& executable,
                                           const std::filesystem::path& buildFolder,
                                           const std::filesystem::path& buildTreeContent);

/// The running program's own path (from /proc/self/exe), or `argv0` where that cannot be read.
std::filesystem::path runningExecutable(const char* argv0);

/// Creates the folder if needed; throws std::runtime_error naming it when that fails.
void ensureFolder(const std::filesystem::path& folder);

}  // namespace app
