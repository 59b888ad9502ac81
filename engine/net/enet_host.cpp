/*
 * Wraps an ENet host so that callers see plain events, byte buffers and NetError. Both factories
 * initialise the library before creating the socket, and the destructor releases the host.
 * Incoming data and connection changes surface through service, which copies a packet out before
 * destroying it. Outgoing data is handed to ENet by send and leaves on the next service or flush.
 */
#include "engine/net/enet_host.hpp"

#include <mutex>

#include <enet/enet.h>
#include <fmt/format.h>

namespace engine::net {
namespace {

// When the callable throws, the flag stays unset, so a later attempt tries again. The exit handler
// is registered only after initialisation has succeeded.
void ensureInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) throw NetError("the network library could not be initialised");
        std::atexit(enet_deinitialize);
    });
}

ENetAddress resolve(const std::string& host, std::uint16_t port) {
    ENetAddress address{};
    address.port = port;
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        throw NetError(fmt::format("the address {} does not resolve", host));
    }
    return address;
}

}  // namespace

std::unique_ptr<EnetHost> EnetHost::listen(const std::string& address, std::uint16_t port, std::size_t maxPeers,
                                           std::size_t channels) {
    ensureInitialised();
    const ENetAddress bind = resolve(address, port);
    // The two zeros leave incoming and outgoing bandwidth unlimited.
    ENetHost* host = enet_host_create(&bind, maxPeers, channels, 0, 0);
    if (!host) throw NetError(fmt::format("cannot listen on {}:{} (in use?)", address, port));
    return std::unique_ptr<EnetHost>(new EnetHost(host));
}

std::unique_ptr<EnetHost> EnetHost::client(std::size_t maxPeers, std::size_t channels) {
    ensureInitialised();
    ENetHost* host = enet_host_create(nullptr, maxPeers, channels, 0, 0);
    if (!host) throw NetError("cannot open a network socket");
    return std::unique_ptr<EnetHost>(new EnetHost(host));
}

EnetHost::~EnetHost() { enet_host_destroy(m_host); }

PeerHandle EnetHost::connect(const std::string& host, std::uint16_t port, std::size_t channels) {
    const ENetAddress address = resolve(host, port);
    ENetPeer* peer = enet_host_connect(m_host, &address, channels, 0);
    if (!peer) throw NetError("no free connection slot");
    return peer;
}

bool EnetHost::service(HostEvent& event, std::uint32_t timeoutMs) {
    ENetEvent raw{};
    const int result = enet_host_service(m_host, &raw, timeoutMs);
    // Zero means no event came in time, a negative result a failure. Both return false and leave
    // the caller's event as it was.
    if (result <= 0) return false;
    // The data buffer keeps its capacity from event to event.
    event.type = HostEvent::Type::None;
    event.peer = raw.peer;
    event.channel = raw.channelID;
    event.data.clear();
    switch (raw.type) {
        case ENET_EVENT_TYPE_CONNECT: event.type = HostEvent::Type::Connected; break;
        case ENET_EVENT_TYPE_DISCONNECT: event.type = HostEvent::Type::Disconnected; break;
        case ENET_EVENT_TYPE_RECEIVE:
            event.type = HostEvent::Type::Received;
            // The receiver owns the packet, so its bytes are copied before it is destroyed; the
            // event stays valid after that.
            event.data.assign(raw.packet->data, raw.packet->data + raw.packet->dataLength);
            enet_packet_destroy(raw.packet);
            break;
        case ENET_EVENT_TYPE_NONE: return false;
    }
    return true;
}

void EnetHost::send(PeerHandle peer, std::uint8_t channel, std::span<const std::uint8_t> bytes, bool reliable) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!packet) return;
    // ENet takes ownership of the packet only when queuing succeeds. On failure, for example with
    // a peer that is not connected, it must be freed here or it would leak.
    if (enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

// Pushes queued packets out at once, without waiting for the next service call and without
// collecting events.
void EnetHost::flush() { enet_host_flush(m_host); }

void EnetHost::setSocketBuffers(int bytes) {
    enet_socket_set_option(m_host->socket, ENET_SOCKOPT_RCVBUF, bytes);
    enet_socket_set_option(m_host->socket, ENET_SOCKOPT_SNDBUF, bytes);
}

void EnetHost::disconnectLater(PeerHandle peer) { enet_peer_disconnect_later(peer, 0); }

void EnetHost::disconnectNow(PeerHandle peer) { enet_peer_disconnect_now(peer, 0); }

void EnetHost::reset(PeerHandle peer) { enet_peer_reset(peer); }

// The first argument, 0, selects ENet's default retry limit. With minimum and maximum both at
// `ms`, repeated resends cannot end the connection earlier: at 30000, a peer has the full 30
// seconds.
void EnetHost::setTimeout(PeerHandle peer, std::uint32_t ms) { enet_peer_timeout(peer, 0, ms, ms); }

bool EnetHost::keepSequencedPacketsOnLoopback(PeerHandle peer) {
    // ENet keeps IPv4 addresses in network byte order: 127.x.x.x starts with the byte 127.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&peer->address.host);
    if (bytes[0] != 127) return false;
    // Neither speeding up nor slowing down: the throttle stays where it starts, at "send all".
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
    return true;
}

std::string EnetHost::addressOf(PeerHandle peer) {
    char host[64] = {};
    // A failed conversion yields a placeholder and no exception.
    if (enet_address_get_host_ip(&peer->address, host, sizeof host) != 0) return "?";
    return fmt::format("{}:{}", host, peer->address.port);
}

std::uint16_t EnetHost::port() const { return m_host->address.port; }

}  // namespace engine::net
