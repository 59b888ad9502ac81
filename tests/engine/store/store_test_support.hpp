#pragma once
// Small helpers shared by the store tests: a throw-away folder per test and a
// capture of the developer log.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::store_test {

/// A fresh folder under the system's temporary folder, removed with its
/// contents when the object goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "countersteer-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        m_path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

    /// The names of the entries in the folder that start with `prefix`.
    std::vector<std::string> namesStartingWith(std::string_view prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) names.push_back(std::move(name));
        }
        return names;
    }

private:
    std::filesystem::path m_path;
};

struct LogLine {
    log::Level level;
    std::string message;
};

/// Records every log line written while it lives.
class LogCapture {
public:
    LogCapture()
        : m_id(log::addListener([this](log::Level level, std::string_view message) {
              std::lock_guard lock(m_mutex);
              m_lines.push_back({level, std::string(message)});
          })) {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { log::removeListener(m_id); }

    std::vector<LogLine> linesAt(log::Level level) const {
        std::lock_guard lock(m_mutex);
        std::vector<LogLine> result;
        for (const LogLine& line : m_lines) {
            if (line.level == level) result.push_back(line);
        }
        return result;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
    int m_id;
};

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::store_test
