#pragma once
// Collects what the developer log says while it lives, for tests that check
// a message was (or was not) logged.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace test_support {

class LogCapture {
public:
    /// Keeps the lines of at least `threshold`.
    explicit LogCapture(engine::log::Level threshold = engine::log::Level::Warning)
        : m_id(engine::log::addListener([this, threshold](engine::log::Level level, std::string_view line) {
              if (level < threshold) return;
              std::lock_guard lock(m_mutex);
              lines.emplace_back(line);
          })) {}
    ~LogCapture() { engine::log::removeListener(m_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool mentions(std::string_view text) const {
        std::lock_guard lock(m_mutex);
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    mutable std::mutex m_mutex;
    int m_id = 0;
};

}  // namespace test_support
