/*
 * Shares open rooms between servers through Redis while keeping its delays away from the network
 * loop. The public methods only exchange data under a mutex and wake one worker, which takes all
 * that is waiting, talks to Redis with the mutex released, and stores answers for the loop to
 * collect. Each room is a key that expires unless refreshed, and each lobby has a set naming its
 * open rooms. Set members cannot expire singly, so a search removes names whose key is gone. While
 * Redis is away, searches find nothing and connection attempts are a heartbeat apart.
 */
#include "apps/countersteer-server/redis_room_directory.hpp"

#include <sys/time.h>

#include <memory>
#include <utility>

#include <hiredis/hiredis.h>

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace server {
namespace {

namespace log = engine::log;
using Clock = std::chrono::steady_clock;

/// Rooms asked for at once; more would only make a random join slower.
constexpr int kCandidates = 32;
/// Questions waiting for the worker; beyond that they are answered "none" at once.
constexpr std::size_t kMaxQuestions = 1024;

// hiredis leaves each reply to its caller to free; with this deleter early returns free them too.
struct FreeReply {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, FreeReply>;
using Command = std::vector<std::string>;

std::string roomKey(std::string_view lobby, std::string_view room) {
    return fmt::format("countersteer:room:{}:{}", lobby, room);
}
std::string openKey(std::string_view lobby) { return fmt::format("countersteer:open:{}", lobby); }

// Splits into whole seconds and microseconds: 1500 ms becomes 1 s and 500000 µs.
timeval toTimeval(std::chrono::milliseconds ms) {
    return timeval{static_cast<time_t>(ms.count() / 1000), static_cast<suseconds_t>((ms.count() % 1000) * 1000)};
}

/// Sends the commands in one go and reads their replies; nullopt when the connection failed.
std::optional<std::vector<Reply>> pipeline(redisContext* redis, const std::vector<Command>& commands) {
    // Appending only fills hiredis' output buffer, with a copy of the arguments, so the pointer
    // arrays may die with each turn. Passing lengths keeps spaces or zero bytes in a lobby name
    // from splitting a command.
    for (const Command& command : commands) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (const std::string& arg : command) {
            argv.push_back(arg.data());
            lengths.push_back(arg.size());
        }
        if (redisAppendCommandArgv(redis, static_cast<int>(argv.size()), argv.data(), lengths.data()) != REDIS_OK) {
            return std::nullopt;
        }
    }
    std::vector<Reply> replies;
    // One reply comes back per command, in the same order. A command that Redis refuses still
    // yields a reply, of type error, so callers have to look at the type; nullopt means the
    // connection itself is unusable.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(redis, &reply) != REDIS_OK || !reply) return std::nullopt;
        replies.emplace_back(static_cast<redisReply*>(reply));
    }
    return replies;
}

// Points into the reply, so it must not outlive it.
std::string_view text(const redisReply& reply) { return std::string_view(reply.str, reply.len); }

}  // namespace

// The worker starts inside the initialiser list and uses this object at once: what it touches has
// to be declared before m_worker.
RedisRoomDirectory::RedisRoomDirectory(RedisDirectoryOptions options)
    : m_options(std::move(options)),
      m_ownAddress(fmt::format("{}:{}", m_options.publicHost, m_options.publicPort)),
      m_worker([this] { work(); }) {}

// The empty listing replaces one still waiting and makes the worker remove the rooms written
// earlier. The connection is freed after the join because the worker uses it until its end.
RedisRoomDirectory::~RedisRoomDirectory() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_pendingRooms = std::vector<ListedRoom>{};
    }
    m_wake.notify_one();
    m_worker.join();
    if (m_redis) redisFree(m_redis);
}

// A listing not yet written is simply replaced, since each one is complete in itself.
void RedisRoomDirectory::publish(std::vector<ListedRoom> rooms) {
    {
        std::lock_guard lock(m_mutex);
        m_pendingRooms = std::move(rooms);
    }
    m_wake.notify_one();
}

void RedisRoomDirectory::findOpenRoom(PlayerId player, std::string lobby) {
    {
        std::lock_guard lock(m_mutex);
        if (m_questions.size() >= kMaxQuestions) {
            // Even this immediate "none" goes through answers(), so the caller gets every result
            // the same way.
            m_answers.push_back({player, std::nullopt});
            return;
        }
        m_questions.push_back({player, std::move(lobby)});
    }
    m_wake.notify_one();
}

std::vector<DirectoryAnswer> RedisRoomDirectory::answers() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_answers, {});
}

void RedisRoomDirectory::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        // The condition is tested under the lock before sleeping, so a notification sent while the
        // worker was busy is not lost.
        m_wake.wait(lock, [this] { return m_stopping || m_pendingRooms || !m_questions.empty(); });
        const std::optional<std::vector<ListedRoom>> rooms = std::exchange(m_pendingRooms, std::nullopt);
        const std::deque<Question> questions = std::exchange(m_questions, {});
        // Read under the same lock as the rooms: a turn that sees the stop has also taken the
        // destructor's empty listing.
        const bool stopping = m_stopping;
        lock.unlock();

        const bool up = connect();
        // Without a connection this listing is dropped; a later publish brings the full state
        // again.
        if (rooms && up) write(*rooms);
        std::vector<DirectoryAnswer> answered;
        for (const Question& question : questions) {
            // Tests m_redis rather than up, because write or an earlier find may have dropped the
            // connection during this turn.
            answered.push_back({question.player, m_redis ? find(question.lobby) : std::nullopt});
        }

        lock.lock();
        m_answers.insert(m_answers.end(), answered.begin(), answered.end());
        if (stopping && !m_pendingRooms && m_questions.empty()) return;
    }
}

bool RedisRoomDirectory::connect() {
    if (m_redis) return true;
    // Until the next attempt is due this fails at once, so questions are not held up by a
    // connection timeout each turn.
    if (Clock::now() < m_nextAttempt) return false;
    m_nextAttempt = Clock::now() + m_options.heartbeat;
    const timeval timeout = toTimeval(m_options.ioTimeout);
    redisContext* redis = redisConnectWithTimeout(m_options.redisHost.c_str(), m_options.redisPort, timeout);
    // A hanging Redis still accepts connections; only an answer shows that it is there.
    const auto responds = [](redisContext* r) {
        const std::optional<std::vector<Reply>> pong = pipeline(r, {{"PING"}});
        return pong && pong->front()->type == REDIS_REPLY_STATUS;
    };
    // The order matters: a null context is caught first, and the timeout is set before the PING so
    // that a silent server fails instead of blocking. An error reply to PING counts as unreachable
    // too.
    if (!redis || redis->err || redisSetTimeout(redis, timeout) != REDIS_OK || !responds(redis)) {
        // One warning per outage; the flag is cleared when a connection succeeds.
        if (!m_warned) {
            log::warning("room directory: Redis at {}:{} cannot be reached ({}); serving this server's rooms only, "
                         "trying again every {} ms",
                         m_options.redisHost, m_options.redisPort, redis ? redis->errstr : "out of memory",
                         m_options.heartbeat.count());
            m_warned = true;
        }
        if (redis) redisFree(redis);
        return false;
    }
    m_redis = redis;
    log::info("room directory: {} Redis at {}:{}; this server is {}", m_warned ? "back on" : "sharing rooms through",
              m_options.redisHost, m_options.redisPort, m_ownAddress);
    m_warned = false;
    return true;
}

// Needs an open connection. The reason is taken as a string because callers pass the context's own
// errstr, which redisFree would take away.
void RedisRoomDirectory::dropConnection(const std::string& why) {
    if (!m_warned) {
        log::warning("room directory: lost Redis at {}:{} ({}); serving this server's rooms only", m_options.redisHost,
                     m_options.redisPort, why);
        m_warned = true;
    }
    redisFree(m_redis);
    m_redis = nullptr;
    m_nextAttempt = Clock::now() + m_options.heartbeat;
}

bool RedisRoomDirectory::write(const std::vector<ListedRoom>& rooms) {
    // Three heartbeats: at 2000 ms a key lives 6000 ms, so a late or lost refresh does not unlist
    // a room.
    const std::string lifetime = std::to_string(3 * m_options.heartbeat.count());
    RoomsByLobby listed;
    std::vector<Command> commands;
    for (const ListedRoom& room : rooms) {
        listed[room.lobby].insert(room.room);
        const DirectoryEntry entry{room.players, room.capacity, m_options.publicHost, m_options.publicPort};
        commands.push_back({"SET", roomKey(room.lobby, room.room), formatDirectoryEntry(entry), "PX", lifetime});
        // A full room keeps its key but leaves the set, so searches are not offered it.
        commands.push_back({entry.open() ? "SADD" : "SREM", openKey(room.lobby), room.room});
        // Servers with rooms in the lobby share this set and each renews it; it disappears once
        // none of them does.
        commands.push_back({"PEXPIRE", openKey(room.lobby), lifetime});
    }
    // Takes back what was written before but is no longer listed: with a and b written and only a
    // listed now, b loses its key and its place in the set.
    for (const auto& [lobby, names] : m_written) {
        for (const std::string& name : names) {
            if (listed[lobby].contains(name)) continue;
            commands.push_back({"DEL", roomKey(lobby, name)});
            commands.push_back({"SREM", openKey(lobby), name});
        }
    }
    if (commands.empty()) return true;
    const std::optional<std::vector<Reply>> replies = pipeline(m_redis, commands);
    if (!replies) {
        // Keep what may still be listed, so that it is taken back once Redis is here again.
        for (auto& [lobby, names] : listed) m_written[lobby].merge(names);
        dropConnection(m_redis->errstr);
        return false;
    }
    // A refused command leaves the connection usable, so it is only logged, once per listing.
    for (const Reply& reply : *replies) {
        if (reply->type == REDIS_REPLY_ERROR) {
            log::warning("room directory: Redis refused a listing: {}", text(*reply).substr(0, 200));
            break;
        }
    }
    m_written = std::move(listed);
    return true;
}

// Takes two round trips: up to 32 random names from the lobby's set, then all their entries at
// once. Returns the first open room of another server, or nullopt, also when the connection fails.
std::optional<RemoteRoom> RedisRoomDirectory::find(const std::string& lobby) {
    const std::optional<std::vector<Reply>> members =
        pipeline(m_redis, {{"SRANDMEMBER", openKey(lobby), std::to_string(kCandidates)}});
    if (!members) {
        dropConnection(m_redis->errstr);
        return std::nullopt;
    }
    const redisReply& list = *members->front();
    if (list.type != REDIS_REPLY_ARRAY) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::min<std::size_t>(list.elements, kCandidates); ++i) {
        const redisReply& member = *list.element[i];
        // Other servers write to this set as well, so a name is checked before it goes into a key
        // or to a player.
        if (member.type == REDIS_REPLY_STRING && isListedRoomName(text(member))) names.emplace_back(text(member));
    }
    // A lobby without a set gives an empty array and ends here; MGET without keys would be an
    // error.
    if (names.empty()) return std::nullopt;

    Command get{"MGET"};
    for (const std::string& name : names) get.push_back(roomKey(lobby, name));
    const std::optional<std::vector<Reply>> values = pipeline(m_redis, {get});
    if (!values) {
        dropConnection(m_redis->errstr);
        return std::nullopt;
    }
    const redisReply& entries = *values->front();
    // MGET answers in the order of its keys, so element i belongs to names[i]; the count is
    // checked before relying on that.
    if (entries.type != REDIS_REPLY_ARRAY || entries.elements != names.size()) return std::nullopt;
    std::optional<RemoteRoom> found;
    std::vector<Command> expired;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const redisReply& value = *entries.element[i];
        if (value.type == REDIS_REPLY_NIL) {
            // Its server stopped refreshing it: the listing has expired.
            expired.push_back({"SREM", openKey(lobby), names[i]});
            continue;
        }
        if (value.type != REDIS_REPLY_STRING) continue;
        const std::optional<DirectoryEntry> entry = parseDirectoryEntry(text(value));
        if (!entry) {
            log::warning("room directory: ignored the malformed listing of {} in lobby \"{}\"", names[i], lobby);
            continue;
        }
        const bool ours = entry->host == m_options.publicHost && entry->port == m_options.publicPort;
        // A room can have filled up since its name was drawn, hence the second look at open(). The
        // loop goes on after a match to collect the remaining expired names.
        if (!found && !ours && entry->open()) found = RemoteRoom{names[i], entry->host, entry->port};
    }
    // Failing to tidy up costs the connection but not the room already found.
    if (!expired.empty() && !pipeline(m_redis, expired)) dropConnection(m_redis->errstr);
    return found;
}

}  // namespace server
