/*
 * Sends each message to stderr, an optional file and registered listeners. All of them share one
 * sink, whose mutex every operation takes, so lines from different threads do not mix.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <stdexcept>
#include <fstream>
#include <map>
#include <mutex>

namespace engine::log {
namespace {

struct Sink {
    std::mutex mutex;
    std::ofstream file;
    Level consoleLevel = Level::Info;
    std::map<int, std::function<void(Level, std::string_view)>> listeners;
    int nextListener = 1;
};

// Built on first use, so code running during static initialisation can already log.
Sink& sink() {
    static Sink instance;
    return instance;
}

}  // namespace

std::string_view levelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}

// The console level filters only stderr; the file and listeners get every message. Listeners run
// with the mutex held, so one must not write to the log or add or remove listeners.
void write(Level level, std::string_view message) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (level >= s.consoleLevel) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(levelName(level).size()),
                     levelName(level).data(), static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << levelName(level) << "] " << message << '\n';
        s.file.flush();
    }
    for (auto& [id, listener] : s.listeners) listener(level, message);
}

void openFile(const std::filesystem::path& path) {
    // Opening a FIFO would block until something reads it.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A path that does not exist yet passes, and opening creates it.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw std::runtime_error(fmt::format("the log {} is not a regular file", path.string()));
    }
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    // Opening an already open stream fails, so the old file is closed first.
    s.file.close();
    s.file.open(path, std::ios::app);
}

void closeFile() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void setConsoleLevel(Level level) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

// Ids are not reused after removal, so an old id cannot remove a newer listener.
int addListener(std::function<void(Level, std::string_view)> listener) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void removeListener(int id) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

}  // namespace engine::log
