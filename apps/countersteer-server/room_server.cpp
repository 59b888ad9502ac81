/*
 * Runs the lobby and the rooms: it takes each player's packets, checks every message against the
 * sender's state and room, and relays what passes to the other members. received() splits and
 * decodes a packet and handle() picks the method for each message. What they send gathers in
 * per-player, per-channel batches, which leave when one fills up or at flush(). Refused input
 * counts towards throwOut(), which marks the player Closing; the entry itself stays until
 * disconnected() erases it. A random join that finds no room here may wait for the directory, and
 * tick() ends that wait.
 */
#include "apps/countersteer-server/room_server.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "apps/countersteer-server/relayed_calls.hpp"
#include "engine/core/log.hpp"
#include "engine/net/utf8.hpp"

namespace server {

namespace net = engine::net;
namespace log = engine::log;

/// A random join the directory has not answered by then fails (s).
constexpr double kDirectoryAnswerTimeout = 2.0;

struct RoomServer::Room {
    std::string name;
    // Taken from the creator; openRoom() lets in only players with the same version.
    std::string version;
    // Empty until the first loadLevel(); nothing can be created before that.
    std::string level;
    // In the order they joined. These are ids, so each use looks the player up with find().
    std::vector<PlayerId> members;
    /// Creations kept for players who join later, in the order they came.
    std::vector<net::Create> creations;
};

struct RoomServer::Player {
    // An accepted hello moves AwaitingHello to Lobby, and join() moves Lobby to InRoom. Closing is
    // final: packets that still arrive from such a player are ignored.
    enum class State { AwaitingHello, Lobby, InRoom, Closing };
    PlayerId id = 0;
    std::string address;
    State state = State::AwaitingHello;
    std::string version;
    // Points at a room owned by m_rooms; leaveRoom() clears it before the room can be erased.
    Room* room = nullptr;
    // Bit g decides whether creations of group g, and calls on their views, are sent to this
    // player.
    std::bitset<256> groups;
    TokenBucket bucket;
    double connectedAt = 0.0;
    int violations = 0;
    int floodDrops = 0;
    bool counted = false;  ///< welcomed, and so one of the server's users
    double askedDirectory = -1.0;  ///< when its random join went to the directory (s); -1: it has not
    net::Batch outgoing[net::kChannelCount];

    Player(const ServerLimits& limits) : bucket(limits.messagesPerSecond, limits.messageBurst) { groups.set(0); }
    std::string who() const { return fmt::format("player {} ({})", id, address); }
};

RoomServer::RoomServer(Outbox& outbox, net::LevelCatalogue& levels, ServerLimits limits)
    : m_outbox(outbox), m_levels(levels), m_limits(limits) {}

RoomServer::~RoomServer() = default;

// Null for an id that is not connected. The pointer holds until disconnected() erases the player.
RoomServer::Player* RoomServer::find(PlayerId id) {
    const auto it = m_players.find(id);
    return it == m_players.end() ? nullptr : it->second.get();
}

PlayerId RoomServer::connected(std::string address, double now) {
    auto player = std::make_unique<Player>(m_limits);
    player->id = m_nextPlayer++;
    player->address = std::move(address);
    player->connectedAt = now;
    const PlayerId id = player->id;
    m_players.emplace(id, std::move(player));
    return id;
}

// Also the last step for a player who was thrown out. By then throwOut() has cleared `counted` and
// emptied the room pointer, so neither the user count nor the room is touched twice.
void RoomServer::disconnected(PlayerId id) {
    Player* player = find(id);
    if (!player) return;
    if (player->counted) {
        log::info("{} left", player->who());
        --m_users;
    }
    // Must come before the erase: it reads the player's room and tells the remaining members who
    // left.
    leaveRoom(*player);
    m_players.erase(id);
}

void RoomServer::tick(double now) {
    m_now = now;
    // Collected first and thrown out after the loop, because throwOut() flushes and disconnects,
    // which should not happen while m_players is being walked.
    std::vector<Player*> silent;
    for (auto& [id, player] : m_players) {
        if (player->state == Player::State::AwaitingHello && now - player->connectedAt > m_limits.helloTimeout) {
            silent.push_back(player.get());
        }
        // A timeout is handled as an answer without a room. Asked at 10.0, the join is still
        // waiting at 12.0 and ends at the first tick after that. directoryAnswered() resets
        // askedDirectory, so the warning comes once per question.
        if (player->askedDirectory >= 0.0 && now - player->askedDirectory > kDirectoryAnswerTimeout) {
            log::warning("the room directory did not answer {} in time", player->who());
            directoryAnswered({player->id, std::nullopt});
        }
    }
    for (Player* player : silent) throwOut(*player, "it never said hello");
}

// Closing players are included, so a refusal queued just before a disconnect still goes out.
void RoomServer::flush() {
    for (auto& [id, player] : m_players) {
        for (std::uint8_t channel = 0; channel < net::kChannelCount; ++channel) {
            if (!player->outgoing[channel].empty()) m_outbox.send(id, channel, player->outgoing[channel].take());
        }
    }
}

void RoomServer::received(PlayerId id, std::uint8_t channel, std::span<const std::uint8_t> packet, double now) {
    m_now = now;
    Player* player = find(id);
    if (!player || player->state == Player::State::Closing) return;
    if (channel >= net::kChannelCount) return violation(*player, fmt::format("a packet on channel {}", channel));
    std::vector<std::span<const std::uint8_t>> messages;
    try {
        // The whole packet is split before any message is handled, so bad framing drops all of it
        // as one violation. A message that fails to decode further down costs only itself.
        messages = net::splitBatch(packet);
    } catch (const net::WireError& e) {
        return violation(*player, fmt::format("a broken packet: {}", e.what()));
    }
    for (std::span<const std::uint8_t> bytes : messages) {
        ++m_counters.messagesIn;
        // Checked before decoding, so a flood costs no decoding work. A message dropped here is
        // not a violation but has its own limit, which adds up over the whole connection: with
        // maxFloodDrops at 100, the 101st drop disconnects.
        if (!player->bucket.take(now)) {
            ++m_counters.floodDrops;
            if (++player->floodDrops > m_limits.maxFloodDrops) return throwOut(*player, "it kept flooding");
            continue;
        }
        net::Message message;
        try {
            message = net::decode(bytes);
        } catch (const net::WireError& e) {
            violation(*player, fmt::format("a broken message: {}", e.what()));
            if (player->state == Player::State::Closing) return;
            continue;
        }
        handle(*player, channel, message);
        // Handling a message can throw the player out; the rest of its packet must then be left
        // alone.
        if (player->state == Player::State::Closing) return;
    }
}

void RoomServer::handle(Player& player, std::uint8_t channel, const net::Message& message) {
    const bool awaitingHello = player.state == Player::State::AwaitingHello;
    // The hello is tested first because it is the one message allowed before the player is
    // welcomed, and it is allowed only once.
    if (const auto* m = std::get_if<net::Hello>(&message)) {
        if (!awaitingHello) return violation(player, "a second hello");
        return hello(player, *m);
    }
    if (awaitingHello) return violation(player, fmt::format("a {} before its hello", net::messageName(message)));
    // Only the car state travels unsequenced; anything else there is a client out of step.
    if (channel == net::kSequencedChannel && !std::holds_alternative<net::Call>(message)) {
        return violation(player, fmt::format("a {} on the sequenced channel", net::messageName(message)));
    }
    if (std::holds_alternative<net::JoinRandom>(message)) return joinRandom(player);
    if (std::holds_alternative<net::CreateRoom>(message)) return createRoom(player);
    // Allowed in the lobby too, so groups set before joining already filter the creations join()
    // replays. Turning a group on later does not send the creations that were missed.
    if (const auto* m = std::get_if<net::SetGroup>(&message)) {
        player.groups.set(m->group, m->enabled);
        return;
    }
    if (const auto* m = std::get_if<net::LoadLevel>(&message)) return loadLevel(player, *m);
    if (const auto* m = std::get_if<net::Create>(&message)) return create(player, *m);
    if (const auto* m = std::get_if<net::Destroy>(&message)) return destroy(player, *m);
    if (const auto* m = std::get_if<net::Call>(&message)) return call(player, *m);
    violation(player, fmt::format("a {}, which only the server sends", net::messageName(message)));
}

void RoomServer::hello(Player& player, const net::Hello& message) {
    if (message.protocol != net::kProtocolVersion) {
        log::warning("{} refused: protocol {}, this server speaks {}", player.who(), message.protocol,
                     net::kProtocolVersion);
        // Queued before throwOut(), whose flush sends it ahead of the disconnect.
        send(player, net::Refused{net::Refusal::ProtocolMismatch}, net::kReliableChannel);
        return throwOut(player, "it speaks another protocol");
    }
    if (m_users >= m_limits.maxPlayers) {
        log::warning("{} refused: the server has its {} users", player.who(), m_limits.maxPlayers);
        send(player, net::Refused{net::Refusal::UserLimit}, net::kReliableChannel);
        // Closed here without throwOut(), so it does not add to the disconnects counter. The
        // player was neither counted nor in a room, so there is nothing else to undo.
        player.state = Player::State::Closing;
        flush();
        m_outbox.disconnect(player.id);
        return;
    }
    ++m_users;
    player.counted = true;
    player.state = Player::State::Lobby;
    // Stays the same for the whole connection; it serves as the player's lobby when looking for
    // rooms, here and in the directory.
    player.version = message.gameVersion;
    log::info("{} joined the lobby of \"{}\"", player.who(), player.version);
    send(player, net::Welcome{player.id}, net::kReliableChannel);
}

// A room on this process comes first. Without one, the join fails at once if there is no
// directory; otherwise the player stays in the lobby until directoryAnswered().
void RoomServer::joinRandom(Player& player) {
    if (player.state != Player::State::Lobby) return violation(player, "a random join outside the lobby");
    if (Room* room = openRoom(player.version)) return join(player, *room);
    if (!m_directory) return send(player, net::JoinRandomFailed{}, net::kReliableChannel);
    if (player.askedDirectory >= 0.0) return;  // the answer to the first one is on its way
    // m_now was set by received(), so tick() measures the wait from the packet that asked.
    player.askedDirectory = m_now;
    m_directory->findOpenRoom(player.id, player.version);
}

// The first room in map order with the same version and a free place, or null. Rooms that have
// already loaded a level qualify too.
RoomServer::Room* RoomServer::openRoom(const std::string& lobby) {
    for (auto& [name, room] : m_rooms) {
        if (room->version == lobby && room->members.size() < m_limits.roomSize) return room.get();
    }
    return nullptr;
}

// Only the pointer is kept, so the directory must live as long as this server uses it. The prefix
// applies to rooms created from now on.
void RoomServer::shareThrough(RoomDirectory& directory, std::string roomPrefix) {
    m_directory = &directory;
    m_roomPrefix = std::move(roomPrefix);
}

void RoomServer::directoryAnswered(const DirectoryAnswer& answer) {
    Player* player = find(answer.player);
    // It may have left, created a room or been answered by the timeout meanwhile.
    if (!player || player->askedDirectory < 0.0) return;
    // Cleared before the state check, so the question is closed even if the player has entered a
    // room in the meantime.
    player->askedDirectory = -1.0;
    if (player->state != Player::State::Lobby) return;
    // Looked up again because a place may have opened here during the wait; that is preferred to a
    // redirect.
    if (Room* room = openRoom(player->version)) return join(*player, *room);
    if (!answer.room) return send(*player, net::JoinRandomFailed{}, net::kReliableChannel);
    ++m_counters.redirects;
    log::info("{} sent to {} on {}:{}", player->who(), answer.room->room, answer.room->host, answer.room->port);
    // The player stays connected and in the lobby; moving to the other address is up to the
    // client.
    send(*player, net::Redirect{answer.room->room, answer.room->host, answer.room->port}, net::kReliableChannel);
}

// Full rooms are listed as well, and every room has the same capacity, the server's roomSize.
std::vector<ListedRoom> RoomServer::listing() const {
    std::vector<ListedRoom> rooms;
    rooms.reserve(m_rooms.size());
    for (const auto& [name, room] : m_rooms) {
        rooms.push_back({room->version, name, static_cast<std::uint32_t>(room->members.size()),
                         static_cast<std::uint32_t>(m_limits.roomSize)});
    }
    return rooms;
}

void RoomServer::createRoom(Player& player) {
    if (player.state != Player::State::Lobby) return violation(player, "a room creation outside the lobby");
    auto room = std::make_unique<Room>();
    // With the prefix "a-" and the counter at 7 the room is called "a-7". The counter only goes
    // up, so a closed room's number is not used again.
    room->name = fmt::format("{}{}", m_roomPrefix, m_nextRoom++);
    room->version = player.version;
    // Taken before the pointer is moved into the map. The Room itself does not move, so the
    // reference stays good.
    Room& created = *room;
    m_rooms.emplace(room->name, std::move(room));
    log::info("{} created {}", player.who(), created.name);
    send(player, net::RoomCreated{created.name}, net::kReliableChannel);
    join(player, created);
}

void RoomServer::join(Player& player, Room& room) {
    // Built before the player is added, so the list holds only those who were already there.
    net::RoomJoined joined{room.name, room.members};
    send(player, joined, net::kReliableChannel);
    // The level goes first, then its objects in their original order, so the newcomer has the
    // level loaded before anything is placed in it. A room without a level has no creations to
    // replay.
    if (!room.level.empty()) {
        send(player, net::LoadLevel{room.level}, net::kReliableChannel);
        for (const net::Create& creation : room.creations) {
            if (player.groups.test(creation.group)) send(player, creation, net::kReliableChannel);
        }
    }
    // Runs before the push_back below, so the newcomer is not told about itself.
    for (PlayerId other : room.members) {
        if (Player* p = find(other)) send(*p, net::PlayerJoined{player.id}, net::kReliableChannel);
    }
    room.members.push_back(player.id);
    ++m_roomChanges;
    player.room = &room;
    player.state = Player::State::InRoom;
    log::info("{} joined {} ({} player(s))", player.who(), room.name, room.members.size());
}

void RoomServer::loadLevel(Player& player, const net::LoadLevel& message) {
    if (!player.room) return violation(player, "a level outside a room");
    if (!m_levels.hasLevel(message.scene)) return violation(player, fmt::format("the unknown level \"{}\"", message.scene));
    Room& room = *player.room;
    // Several members may ask for the same level. Only the first request counts; a repeat must not
    // clear the objects created since.
    if (room.level == message.scene) return;
    room.level = message.scene;
    // The old level's objects go with it.
    room.creations.clear();
    log::info("{} loads {}", room.name, room.level);
    // Sent to the requester as well, unlike creations and destructions, which go only to the
    // others.
    for (PlayerId member : room.members) {
        if (Player* p = find(member)) send(*p, message, net::kReliableChannel);
    }
}

void RoomServer::create(Player& player, const net::Create& message) {
    if (!player.room || player.room->level.empty()) return violation(player, "a creation outside a level");
    Room& room = *player.room;
    // A view's owner must be the sender's own id, so two players cannot claim the same view.
    if (message.view.owner != player.id) {
        return violation(player, fmt::format("a creation of view {}/{}, which is not its own", message.view.owner,
                                             message.view.index));
    }
    // A view is taken only while its creation is kept; after a destruction or a level change it
    // can be used again.
    const bool taken = std::any_of(room.creations.begin(), room.creations.end(),
                                   [&](const net::Create& c) { return c.view == message.view; });
    if (taken) return violation(player, fmt::format("a second creation of view {}", message.view.index));
    if (!m_levels.allowsTemplate(room.level, message.templatePath)) {
        return violation(player, fmt::format("a creation of {}, which {} does not use", message.templatePath, room.level));
    }
    // Kept whatever its group, since a later player may have that group on.
    room.creations.push_back(message);
    log::info("{} created {} in {}", player.who(), message.templatePath, room.name);
    // Encoded once, and the same bytes go to each receiver.
    const std::vector<std::uint8_t> bytes = net::encode(message);
    for (PlayerId member : room.members) {
        Player* p = find(member);
        if (p && member != player.id && p->groups.test(message.group)) sendBytes(*p, bytes, net::kReliableChannel);
    }
}

void RoomServer::destroy(Player& player, const net::Destroy& message) {
    if (!player.room) return violation(player, "a destruction outside a room");
    Room& room = *player.room;
    const auto it = std::find_if(room.creations.begin(), room.creations.end(),
                                 [&](const net::Create& c) { return c.view == message.view; });
    if (it == room.creations.end() || message.view.owner != player.id) {
        return violation(player, "a destruction of a view it does not own");
    }
    room.creations.erase(it);
    const std::vector<std::uint8_t> bytes = net::encode(message);
    // Groups are not checked here: a member may have received the creation and turned its group
    // off since.
    for (PlayerId member : room.members) {
        if (Player* p = find(member); p && member != player.id) sendBytes(*p, bytes, net::kReliableChannel);
    }
}

void RoomServer::call(Player& player, const net::Call& message) {
    if (!player.room) return violation(player, "a call outside a room");
    Room& room = *player.room;
    const RelayedCall* relayed = findRelayedCall(message.type, message.method);
    if (!relayed) return violation(player, fmt::format("a call of {}.{}, which is not relayed", message.type, message.method));
    if (message.args.size() != relayed->arguments) {
        return violation(player, fmt::format("{} with {} argument(s)", message.method, message.args.size()));
    }
    // The kept creation shows that the view exists and gives the group that decides who hears the
    // call.
    const auto view = std::find_if(room.creations.begin(), room.creations.end(),
                                   [&](const net::Create& c) { return c.view == message.view; });
    if (view == room.creations.end()) return;  // its object may have just gone; not the sender's fault
    if (message.view.owner != player.id) {
        return violation(player, fmt::format("a call on view {}/{}, which it does not own", message.view.owner,
                                             message.view.index));
    }
    // The `player` field changes meaning on the way through. Coming in, it names the receiver of a
    // call aimed at one player; going out, it names the sender. The loop below therefore compares
    // members with message.player, not out.player.
    net::Call out = message;
    out.player = player.id;
    // Long strings are shortened rather than refused, and by characters, so a multi-byte one is
    // not split.
    for (engine::Value& arg : out.args) {
        if (arg.isString()) arg = engine::Value(net::cutToCharacters(arg.asString(), net::kMaxNameCharacters));
    }
    const std::uint8_t group = view->group;
    std::vector<std::uint8_t> bytes;
    // Encoded before anything is sent, so a failure here counts against the sender and reaches no
    // other member.
    try {
        bytes = net::encode(out);
    } catch (const net::WireError& e) {
        return violation(player, e.what());
    }
    for (PlayerId member : room.members) {
        // The sender does not get its own call back, even when it names itself as the receiver.
        if (member == player.id) continue;
        if (message.target == net::CallTarget::Player && member != message.player) continue;
        Player* p = find(member);
        if (!p || !p->groups.test(group)) continue;
        // The channel comes from the table, not from the one the call arrived on: a SendCarInfo
        // that came in sequenced goes out reliable.
        sendBytes(*p, bytes, relayed->channel);
        ++m_counters.messagesRelayed;
    }
}

// Does not touch the player's state; the callers either mark it Closing or erase the player.
// Calling it for a player without a room does nothing.
void RoomServer::leaveRoom(Player& player) {
    Room* room = player.room;
    if (!room) return;
    player.room = nullptr;
    std::erase(room->members, player.id);
    ++m_roomChanges;
    // The others get no Destroy for these objects, only the PlayerLeft below. Forgetting them
    // keeps them from being replayed to later players.
    std::erase_if(room->creations, [&](const net::Create& c) { return c.view.owner == player.id; });
    for (PlayerId member : room->members) {
        if (Player* p = find(member)) send(*p, net::PlayerLeft{player.id}, net::kReliableChannel);
    }
    if (room->members.empty()) {
        log::info("{} closed", room->name);
        // Copied because the erase destroys the room, and its name with it. `room` must not be
        // used afterwards.
        const std::string name = room->name;
        m_rooms.erase(name);
    }
}

// The limit itself is enough: with maxViolations at 10 the tenth one disconnects. The player may
// be Closing on return, so callers stop handling the message.
void RoomServer::violation(Player& player, const std::string& reason) {
    ++m_counters.violations;
    log::warning("{} sent {}; dropped", player.who(), reason);
    if (++player.violations >= m_limits.maxViolations) throwOut(player, "it kept sending broken or refused messages");
}

void RoomServer::throwOut(Player& player, const std::string& reason) {
    // Makes a second call harmless, so the user count and the disconnects counter change once.
    if (player.state == Player::State::Closing) return;
    log::warning("{} disconnected: {}", player.who(), reason);
    ++m_counters.disconnects;
    if (player.counted) --m_users;
    // Tells disconnected() that this user has already been subtracted.
    player.counted = false;
    player.state = Player::State::Closing;
    leaveRoom(player);
    // Sends the player's last messages and the PlayerLeft notices from leaveRoom() before the
    // connection is closed.
    flush();
    m_outbox.disconnect(player.id);
}

void RoomServer::send(Player& player, const net::Message& message, std::uint8_t channel) {
    sendBytes(player, net::encode(message), channel);
}

void RoomServer::sendBytes(Player& player, const std::vector<std::uint8_t>& bytes, std::uint8_t channel) {
    // A batch that cannot take the message is sent at once and the message starts the next one,
    // which keeps the order within the channel.
    if (!player.outgoing[channel].add(bytes)) {
        m_outbox.send(player.id, channel, player.outgoing[channel].take());
        player.outgoing[channel].add(bytes);
    }
}

}  // namespace server
