/*
 * Checks a server address by cutting it at the first colon and testing both halves.
 * serverAddressProblem returns the first problem met: length, then form, then port. It does not
 * trim, so surrounding spaces fail unless trimmed has removed them first.
 */
#include "game/garage/server_address.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace game {
namespace {

constexpr std::size_t kMaxLabel = 63;  // characters between two dots

bool validLabel(std::string_view label) {
    if (label.empty() || label.size() > kMaxLabel || label.front() == '-' || label.back() == '-') return false;
    return std::all_of(label.begin(), label.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

// Tests one label per pass; without a further dot, substr takes the whole rest. A trailing or
// doubled dot leaves an empty label, which validLabel rejects.
bool validHost(std::string_view host) {
    while (true) {
        const std::size_t dot = host.find('.');
        if (!validLabel(host.substr(0, dot))) return false;
        if (dot == std::string_view::npos) return true;
        host.remove_prefix(dot + 1);
    }
}

// from_chars stops at the first non-digit, so "80x" parses as 80 and only the end check rejects
// it. A number too big for unsigned sets error.
bool validPort(std::string_view text) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 65535;
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // For " ab " first is 1 and the last match 2, so the length is 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string> serverAddressProblem(std::string_view address) {
    if (address.empty()) return std::nullopt;
    const std::size_t colon = address.find(':');
    const std::string_view host = address.substr(0, colon);
    if (host.size() > kMaxServerHost) return "That server name is too long.";
    if (!validHost(host)) return "Type a server as HOST or HOST:PORT.";
    if (colon != std::string_view::npos && !validPort(address.substr(colon + 1))) return "The port must be 1 to 65535.";
    return std::nullopt;
}

}  // namespace game
