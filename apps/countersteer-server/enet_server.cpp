/*
 * Runs the room server on a single thread. Each pass of the loop drains the queued ENet events
 * into the rooms under a player id, ticks them when due, exchanges listings and answers with the
 * directory if there is one, and flushes. The rooms talk back through send and disconnect, which
 * turn the id into its peer again. Two maps, id to peer and peer to id, change together while the
 * loop serves, so a packet for a player who has left finds no peer and is dropped.
 */
#include "apps/countersteer-server/enet_server.hpp"

#include <chrono>

#include "engine/core/log.hpp"

namespace server {
namespace {

// Read from a steady clock, so a change of the system time cannot upset ticks or listings; only
// differences between two readings mean anything.
double secondsNow() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

/// Peers beyond the user limit still need a slot to be told that it is reached.
constexpr std::size_t kSpareSlots = 64;
// Upper bound on the slots asked of ENet. With the 4000 players that main allows, 4000 + 64 = 4064
// still fits below it.
constexpr std::size_t kMaxEnetPeers = 4095;
/// A changed room waits at most this long to be listed, however busy the lobby (s).
constexpr double kMinPublishInterval = 0.1;

}  // namespace

// m_rooms receives this object as its outbox before the two maps, declared after it, exist: its
// constructor may keep the reference but must not send through it.
EnetServer::EnetServer(const std::string& address, std::uint16_t port, engine::net::LevelCatalogue& levels,
                       ServerLimits limits)
    : m_host(engine::net::EnetHost::listen(address, port, std::min(limits.maxPlayers + kSpareSlots, kMaxEnetPeers),
                                           engine::net::kChannelCount)),
      m_rooms(*this, levels, limits) {}

EnetServer::~EnetServer() = default;

void EnetServer::run(const std::atomic<bool>& stop) {
    using engine::net::HostEvent;
    HostEvent event;
    double lastTick = secondsNow();
    while (!stop.load()) {
        // Wait for the first event a little, then take all that are queued.
        bool waited = false;
        // With no traffic a pass blocks for at most 5 ms, which also bounds how late a stop is
        // noticed.
        while (m_host->service(event, waited ? 0 : 5)) {
            waited = true;
            const double now = secondsNow();
            switch (event.type) {
                case HostEvent::Type::Connected: {
                    const PlayerId id = m_rooms.connected(engine::net::EnetHost::addressOf(event.peer), now);
                    m_peers[id] = event.peer;
                    m_ids[event.peer] = id;
                    engine::net::EnetHost::setTimeout(event.peer, engine::net::kPeerTimeoutMs);
                    break;
                }
                case HostEvent::Type::Received: {
                    const auto it = m_ids.find(event.peer);
                    if (it != m_ids.end()) m_rooms.received(it->second, event.channel, event.data, now);
                    break;
                }
                case HostEvent::Type::Disconnected: {
                    const auto it = m_ids.find(event.peer);
                    if (it == m_ids.end()) break;
                    const PlayerId id = it->second;
                    // The id was copied first because erasing invalidates the iterator. Both
                    // entries go before the rooms hear of it, so whatever they still send to this
                    // player is dropped.
                    m_ids.erase(it);
                    m_peers.erase(id);
                    m_rooms.disconnected(id);
                    break;
                }
                case HostEvent::Type::None: break;
            }
        }
        const double now = secondsNow();
        if (now - lastTick > 0.5) {
            m_rooms.tick(now);
            lastTick = now;
        }
        // Answers are handled before the two flushes, so packets they cause can leave in this same
        // pass.
        if (m_directory) serveDirectory(now);
        m_rooms.flush();
        m_host->flush();
    }
    closeAll();
}

// Only a pointer is kept: the directory must stay alive until run has returned.
void EnetServer::shareThrough(RoomDirectory& directory, std::string roomPrefix, double heartbeat) {
    m_directory = &directory;
    m_heartbeat = heartbeat;
    m_rooms.shareThrough(directory, std::move(roomPrefix));
}

// Publishes on a change or when the heartbeat is due. A change 0.03 s after the last listing waits
// until 0.1 s have passed; unchanged rooms are listed again every heartbeat, before their entries
// expire.
void EnetServer::serveDirectory(double now) {
    for (const DirectoryAnswer& answer : m_directory->answers()) m_rooms.directoryAnswered(answer);
    const bool changed = m_rooms.roomChanges() != m_publishedChanges && now - m_lastPublish >= kMinPublishInterval;
    if (changed || now - m_lastPublish >= m_heartbeat) {
        m_directory->publish(m_rooms.listing());
        m_publishedChanges = m_rooms.roomChanges();
        m_lastPublish = now;
    }
}

void EnetServer::send(PlayerId player, std::uint8_t channel, std::vector<std::uint8_t> packet) {
    const auto it = m_peers.find(player);
    if (it == m_peers.end()) return;
    m_host->send(it->second, channel, packet, channel == engine::net::kReliableChannel);
}

// The maps stay as they are here; the Disconnected event that follows clears them and tells the
// rooms.
void EnetServer::disconnect(PlayerId player) {
    const auto it = m_peers.find(player);
    if (it != m_peers.end()) m_host->disconnectLater(it->second);
}

void EnetServer::closeAll() {
    // Our rooms close with us; take them out of the directory now rather than at their expiry.
    if (m_directory) m_directory->publish({});
    engine::log::info("closing {} connection(s)", m_peers.size());
    for (const auto& [id, peer] : m_peers) m_host->disconnectLater(peer);
    m_host->flush();
    // Give the goodbyes a moment to be acknowledged, then go.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    engine::net::HostEvent event;
    // Only m_ids shrinks, as its emptiness ends the wait early; a peer that does not answer costs
    // half a second at most.
    while (!m_ids.empty() && std::chrono::steady_clock::now() < until) {
        if (m_host->service(event, 10) && event.type == engine::net::HostEvent::Type::Disconnected) {
            m_ids.erase(event.peer);
        }
    }
}

}  // namespace server
