#pragma once
// The room directory kept in Redis; the only file that names hiredis.
//
// Keys (the lobby is the game version, stored as it is: hiredis sends every
// argument length-prefixed, so no byte of it can change a command):
//   countersteer:room:LOBBY:ROOM  "PLAYERS CAPACITY HOST:PORT", expires after
//                                 three heartbeats unless published again
//   countersteer:open:LOBBY       the set of rooms with a free place; readers
//                                 drop members whose room key has expired
//
// A worker thread owns the connection and does all the I/O, every call with
// a short timeout. The loop thread only swaps queues under a mutex. When
// Redis cannot be reached the server serves its own rooms: one warning, a
// new attempt every heartbeat, and a line when it is back.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "apps/countersteer-server/room_directory.hpp"

struct redisContext;

namespace server {

struct RedisDirectoryOptions {
    std::string redisHost = "127.0.0.1";
    std::uint16_t redisPort = 6379;
    /// Where clients reach this process; the directory hands it to the others.
    std::string publicHost;
    std::uint16_t publicPort = 0;
    /// Rooms are published this often; a listing lives three heartbeats.
    std::chrono::milliseconds heartbeat{2000};
    /// Connecting and every command give up after this long.
    std::chrono::milliseconds ioTimeout{250};
};

class RedisRoomDirectory final : public RoomDirectory {
public:
    explicit RedisRoomDirectory(RedisDirectoryOptions options);
    /// Takes this process's rooms out of the directory (best effort), then stops the worker.
    ~RedisRoomDirectory() override;

    void publish(std::vector<ListedRoom> rooms) override;
    void findOpenRoom(PlayerId player, std::string lobby) override;
    std::vector<DirectoryAnswer> answers() override;

private:
    struct Question {
        PlayerId player;
        std::string lobby;
    };
    using RoomsByLobby = std::map<std::string, std::set<std::string>>;

    void work();
    bool connect();
    void dropConnection(const std::string& why);
    bool write(const std::vector<ListedRoom>& rooms);
    std::optional<RemoteRoom> find(const std::string& lobby);

    const RedisDirectoryOptions m_options;
    const std::string m_ownAddress;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::optional<std::vector<ListedRoom>> m_pendingRooms;
    std::deque<Question> m_questions;
    std::vector<DirectoryAnswer> m_answers;

    // The worker's own state.
    redisContext* m_redis = nullptr;
    bool m_warned = false;  ///< the outage has been logged
    std::chrono::steady_clock::time_point m_nextAttempt{};
    RoomsByLobby m_written;  ///< what this process has listed, to take back what is gone
    std::thread m_worker;
};

}  // namespace server
