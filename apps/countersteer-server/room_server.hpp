#pragma once
// The room server's rules, apart from any socket: lobbies by game version,
// rooms, the room's level, networked creations kept for later joiners and
// relayed calls. The network loop (enet_server.hpp) feeds it connections and
// packets and sends what it queues; tests feed it directly.
//
// Nothing a client sends is trusted. Messages are decoded strictly; only a
// view's owner may call on it or destroy it; only the relayed operations go
// through, with their argument counts, names cut to 32 characters; a level
// must be in the build and a creation must name one of its templates. Every
// peer has a token bucket. A broken or refused message is dropped and
// counted; a peer that keeps sending them, or keeps flooding, is disconnected.

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/countersteer-server/room_directory.hpp"
#include "apps/countersteer-server/token_bucket.hpp"
#include "engine/net/level_catalogue.hpp"
#include "engine/net/protocol.hpp"

namespace server {

struct ServerLimits {
    std::size_t maxPlayers = 1000;  ///< concurrent users on this server
    std::size_t roomSize = 16;
    double helloTimeout = 5.0;     ///< s a connection may stay silent before its hello
    double messagesPerSecond = 200.0;  ///< a car sends 50 states a second and a few more
    double messageBurst = 400.0;
    int maxViolations = 10;        ///< broken or refused messages before a disconnect
    int maxFloodDrops = 1000;      ///< messages over the rate before a disconnect
};

/// Where the server's packets go; the network loop or a test implements it.
class Outbox {
public:
    virtual void send(PlayerId player, std::uint8_t channel, std::vector<std::uint8_t> packet) = 0;
    /// Sends what is queued for the player, then closes the connection.
    virtual void disconnect(PlayerId player) = 0;

protected:
    ~Outbox() = default;
};

struct ServerCounters {
    std::uint64_t messagesIn = 0;
    std::uint64_t messagesRelayed = 0;
    std::uint64_t violations = 0;
    std::uint64_t floodDrops = 0;
    std::uint64_t disconnects = 0;  ///< peers the server threw out
    std::uint64_t redirects = 0;    ///< random joins sent to another process
};

class RoomServer {
public:
    RoomServer(Outbox& outbox, engine::net::LevelCatalogue& levels, ServerLimits limits);
    ~RoomServer();

    /// A new connection; `address` is for the log.
    PlayerId connected(std::string address, double now);
    void received(PlayerId player, std::uint8_t channel, std::span<const std::uint8_t> packet, double now);
    void disconnected(PlayerId player);
    /// Closes connections that never said hello.
    void tick(double now);
    /// Hands every player's batched messages to the outbox.
    void flush();

    /// Shares the lobby with other processes: a random join that finds no
    /// open room here asks `directory`, and room names start with
    /// `roomPrefix`, which must set this process's names apart from theirs.
    void shareThrough(RoomDirectory& directory, std::string roomPrefix);
    /// A question to the directory has been answered.
    void directoryAnswered(const DirectoryAnswer& answer);
    /// This process's rooms, for the directory.
    std::vector<ListedRoom> listing() const;
    /// Goes up whenever a room opens, closes, or gains or loses a player.
    std::uint64_t roomChanges() const { return m_roomChanges; }

    const ServerCounters& counters() const { return m_counters; }
    std::size_t users() const { return m_users; }
    std::size_t rooms() const { return m_rooms.size(); }

private:
    struct Room;
    struct Player;

    void handle(Player& player, std::uint8_t channel, const engine::net::Message& message);
    void hello(Player& player, const engine::net::Hello& message);
    void joinRandom(Player& player);
    Room* openRoom(const std::string& lobby);
    void createRoom(Player& player);
    void join(Player& player, Room& room);
    void loadLevel(Player& player, const engine::net::LoadLevel& message);
    void create(Player& player, const engine::net::Create& message);
    void destroy(Player& player, const engine::net::Destroy& message);
    void call(Player& player, const engine::net::Call& message);
    void leaveRoom(Player& player);
    void violation(Player& player, const std::string& reason);
    void throwOut(Player& player, const std::string& reason);
    void send(Player& player, const engine::net::Message& message, std::uint8_t channel);
    void sendBytes(Player& player, const std::vector<std::uint8_t>& bytes, std::uint8_t channel);
    Player* find(PlayerId id);

    Outbox& m_outbox;
    engine::net::LevelCatalogue& m_levels;
    ServerLimits m_limits;
    std::map<PlayerId, std::unique_ptr<Player>> m_players;
    std::map<std::string, std::unique_ptr<Room>, std::less<>> m_rooms;
    PlayerId m_nextPlayer = 1;
    std::uint64_t m_nextRoom = 1;
    std::size_t m_users = 0;
    ServerCounters m_counters;
    RoomDirectory* m_directory = nullptr;
    std::string m_roomPrefix = "room-";
    std::uint64_t m_roomChanges = 0;
    double m_now = 0.0;  ///< the time of the packet or tick being handled (s)
};

}  // namespace server
