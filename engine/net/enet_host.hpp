#pragma once
// A thin adapter over ENet (UDP with reliable and sequenced channels): the
// only file that names ENet. One EnetHost is one socket; a server listens on
// an address, a client connects out. Everything runs on the caller's thread.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

namespace engine::net {

class NetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using PeerHandle = _ENetPeer*;

struct HostEvent {
    enum class Type { None, Connected, Disconnected, Received };
    Type type = Type::None;
    PeerHandle peer = nullptr;
    std::uint8_t channel = 0;
    std::vector<std::uint8_t> data;
};

class EnetHost {
public:
    /// Listens on `address` ("127.0.0.1", "0.0.0.0") and `port`. Throws NetError.
    static std::unique_ptr<EnetHost> listen(const std::string& address, std::uint16_t port, std::size_t maxPeers,
                                            std::size_t channels);
    /// An unbound host for outgoing connections.
    static std::unique_ptr<EnetHost> client(std::size_t maxPeers, std::size_t channels);

    ~EnetHost();
    EnetHost(const EnetHost&) = delete;
    EnetHost& operator=(const EnetHost&) = delete;

    /// Starts a connection; the Connected event follows. Throws NetError for
    /// an address that does not resolve.
    PeerHandle connect(const std::string& host, std::uint16_t port, std::size_t channels);
    /// Waits at most `timeoutMs` for one event; false when none came.
    bool service(HostEvent& event, std::uint32_t timeoutMs);
    /// Reliable packets are resent until acknowledged and delivered in order;
    /// the others are sequenced (a late one is dropped).
    void send(PeerHandle peer, std::uint8_t channel, std::span<const std::uint8_t> bytes, bool reliable);
    void flush();
    /// Socket buffers of `bytes` each way (the system caps them), for hosts
    /// that take bursts from many peers and must not drop them while busy.
    void setSocketBuffers(int bytes);
    /// Sends what is queued, then says goodbye; the Disconnected event follows.
    void disconnectLater(PeerHandle peer);
    /// Drops the peer at once, with a goodbye but no waiting.
    void disconnectNow(PeerHandle peer);
    /// Forgets the peer without a word (a connection attempt given up).
    void reset(PeerHandle peer);
    /// A peer counts as gone after `ms` without acknowledging. Loading a level
    /// can hold a game's main thread for seconds, longer than ENet's own 5 s.
    static void setTimeout(PeerHandle peer, std::uint32_t ms);
    /// ENet drops sequenced packets when a peer's round trip grows, to back
    /// off from a congested network. A peer on this machine has no network
    /// in between: its round trip grows with the machine's load, and
    /// dropping would only lose states. True when it was such a peer.
    static bool keepSequencedPacketsOnLoopback(PeerHandle peer);
    static std::string addressOf(PeerHandle peer);
    /// The port the host listens on (its real one when 0 was asked for).
    std::uint16_t port() const;

private:
    explicit EnetHost(_ENetHost* host) : m_host(host) {}
    _ENetHost* m_host;
};

}  // namespace engine::net
