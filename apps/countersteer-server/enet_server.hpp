#pragma once
// The room server's network loop: ENet events in, RoomServer's packets out.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "apps/countersteer-server/room_server.hpp"
#include "engine/net/enet_host.hpp"

namespace server {

class EnetServer final : public Outbox {
public:
    /// Listens at once; throws engine::net::NetError when it cannot.
    EnetServer(const std::string& address, std::uint16_t port, engine::net::LevelCatalogue& levels, ServerLimits limits);
    ~EnetServer();

    /// Serves until `stop` is set, then says goodbye to every peer.
    void run(const std::atomic<bool>& stop);
    std::uint16_t port() const { return m_host->port(); }
    /// Lists this process's rooms in `directory` every `heartbeat` seconds
    /// and whenever they change (see RoomServer::shareThrough).
    void shareThrough(RoomDirectory& directory, std::string roomPrefix, double heartbeat);

    void send(PlayerId player, std::uint8_t channel, std::vector<std::uint8_t> packet) override;
    void disconnect(PlayerId player) override;

private:
    void closeAll();
    void serveDirectory(double now);

    std::unique_ptr<engine::net::EnetHost> m_host;
    RoomServer m_rooms;
    std::map<PlayerId, engine::net::PeerHandle> m_peers;
    std::map<engine::net::PeerHandle, PlayerId> m_ids;
    RoomDirectory* m_directory = nullptr;
    double m_heartbeat = 2.0;      ///< s between listings
    double m_lastPublish = -1e9;   ///< s
    std::uint64_t m_publishedChanges = ~std::uint64_t{0};
};

}  // namespace server
