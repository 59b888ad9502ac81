#pragma once
// What the settings screen accepts as the online server: a host name or an
// IPv4 address ("rooms.example.org", "192.168.1.20"), optionally followed by
// ":PORT". Empty means this machine on the default port.

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Longest host name a resolver takes, in characters.
inline constexpr std::size_t kMaxServerHost = 253;

/// A short sentence saying what is wrong with `address`, or nullopt when it can be used.
std::optional<std::string> serverAddressProblem(std::string_view address);

/// `text` without the spaces and tabs around it.
std::string_view trimmed(std::string_view text);

}  // namespace game
