#pragma once
// Hands an address to the operating system's browser.

#include <string>

namespace engine::platform {

/// Logs an error when the system cannot open it; never throws.
void openUrl(const std::string& address);

}  // namespace engine::platform
