#pragma once
// The error the platform layer throws when the operating system refuses a
// window, a GL context or a subsystem. The message carries the reason the
// system gave.

#include <stdexcept>
#include <string>

namespace engine::platform {

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

/// No display can show a window: the message says which displays were looked for.
class NoDisplayError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

}  // namespace engine::platform
