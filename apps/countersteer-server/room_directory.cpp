/*
 * Converts a room's listing to and from the one-line text the directory keeps, and checks room
 * names and addresses. parseDirectoryEntry() cuts the text at its first two spaces, reads both
 * counts through parseNumber() and leaves the rest to parseHostPort(). A failure in any part gives
 * nullopt for the whole, so a caller gets no half-filled entry.
 */
#include "apps/countersteer-server/room_directory.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/net/protocol.hpp"

namespace server {
namespace {

/// The whole of `text` as a number no larger than `max`.
template <class Int>
std::optional<Int> parseNumber(std::string_view text, Int max) {
    Int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit, so the end check is what
    // refuses "12x". A number too big for Int comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

}  // namespace

std::string formatDirectoryEntry(const DirectoryEntry& entry) {
    return fmt::format("{} {} {}:{}", entry.players, entry.capacity, entry.host, entry.port);
}

std::optional<DirectoryEntry> parseDirectoryEntry(std::string_view text) {
    if (text.size() > kMaxDirectoryEntryBytes) return std::nullopt;
    const std::size_t first = text.find(' ');
    // Without a first space this is npos as well, so one test covers both.
    const std::size_t second = first == std::string_view::npos ? first : text.find(' ', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto players = parseNumber<std::uint32_t>(text.substr(0, first), kMaxListedCapacity);
    const auto capacity = parseNumber<std::uint32_t>(text.substr(first + 1, second - first - 1), kMaxListedCapacity);
    const auto address = parseHostPort(text.substr(second + 1));
    // A full room still parses: "8 8 HOST:7000" is valid, though open() is false for it.
    if (!players || !capacity || !address || *capacity == 0 || *players > *capacity) return std::nullopt;
    return DirectoryEntry{*players, *capacity, address->first, address->second};
}

std::optional<std::pair<std::string, std::uint16_t>> parseHostPort(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view host = text.substr(0, colon);
    const auto port = parseNumber<std::uint16_t>(text.substr(colon + 1), 65535);
    if (!engine::net::isRedirectHost(host) || !port || *port == 0) return std::nullopt;
    return std::pair{std::string(host), *port};
}

bool isListedRoomName(std::string_view name) {
    if (name.empty() || name.size() > engine::net::kMaxRoomNameBytes) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

}  // namespace server
