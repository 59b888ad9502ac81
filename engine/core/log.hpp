#pragma once
// The developer log: levelled lines to standard error and, once a data folder
// is known, to a file in it. Messages are for developers, never for players.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine::log {

enum class Level { Info = 0, Warning = 1, Error = 2 };

std::string_view levelName(Level level);

/// Writes one line. Thread-safe (audio and loader threads may log).
void write(Level level, std::string_view message);

/// Appends every later line to `path` as well (created if absent). Throws
/// std::runtime_error naming it when it is there but not a regular file.
void openFile(const std::filesystem::path& path);
void closeFile();

/// Lines below `level` are not printed to standard error (the file gets all).
void setConsoleLevel(Level level);

/// A listener sees every line; the scenario runner's `log` command uses one.
/// Returns an id for removeListener.
int addListener(std::function<void(Level, std::string_view)> listener);
void removeListener(int id);

template <typename... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine::log
