#pragma once
// The room directory: how several room-server processes share one lobby.
// Each process lists its rooms there (lobby = game version, room name, the
// address clients reach the process at, players and capacity); a random join
// that finds no open room here asks it for one on another process, and the
// client is redirected there.
//
// The directory is outside input: whatever it returns is parsed strictly and
// bounded (parseDirectoryEntry) before the server acts on it. Its I/O never
// runs on the network loop's thread: findOpenRoom() only queues a question,
// and answers() hands back what has been answered since, without waiting.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

using PlayerId = std::uint32_t;

/// One of this process's rooms as the directory lists it.
struct ListedRoom {
    std::string lobby;  ///< the game version its players run
    std::string room;
    std::uint32_t players = 0;
    std::uint32_t capacity = 0;
};

/// An open room on another process.
struct RemoteRoom {
    std::string room;
    std::string host;
    std::uint16_t port = 0;
};

struct DirectoryAnswer {
    PlayerId player = 0;
    std::optional<RemoteRoom> room;  ///< nullopt: no open room anywhere else, or the directory is unreachable
};

class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;
    /// This process's rooms as they are now; replaces what it listed before.
    /// Listings expire unless they are published again within their lifetime.
    virtual void publish(std::vector<ListedRoom> rooms) = 0;
    /// Asks for an open room of `lobby` on another process; every question is answered once.
    virtual void findOpenRoom(PlayerId player, std::string lobby) = 0;
    /// The answers that came in since the last call.
    virtual std::vector<DirectoryAnswer> answers() = 0;
};

/// What the directory keeps for one room: "PLAYERS CAPACITY HOST:PORT".
struct DirectoryEntry {
    std::uint32_t players = 0;
    std::uint32_t capacity = 0;
    std::string host;
    std::uint16_t port = 0;

    bool open() const { return players < capacity; }
};

inline constexpr std::size_t kMaxDirectoryEntryBytes = 96;
/// A room holds at most this many players on any process (the --room-size range).
inline constexpr std::uint32_t kMaxListedCapacity = 64;

std::string formatDirectoryEntry(const DirectoryEntry& entry);
/// nullopt for anything that is not exactly a well-formed, bounded entry.
std::optional<DirectoryEntry> parseDirectoryEntry(std::string_view text);

/// "HOST:PORT" with a host a redirect may carry and a port in 1..65535.
std::optional<std::pair<std::string, std::uint16_t>> parseHostPort(std::string_view text);

/// A room name the directory may hand out: 1..32 letters, digits and dashes.
bool isListedRoomName(std::string_view name);

}  // namespace server
