#pragma once
// An outbox for driving the room server without sockets: it keeps, decoded,
// what the server sends to each player.

#include <map>
#include <set>
#include <vector>

#include "apps/countersteer-server/room_server.hpp"

namespace test_support {

class FakeOutbox final : public server::Outbox {
public:
    void send(server::PlayerId player, std::uint8_t channel, std::vector<std::uint8_t> packet) override {
        for (std::span<const std::uint8_t> bytes : engine::net::splitBatch(packet)) {
            inbox[player].push_back({channel, engine::net::decode(bytes)});
        }
    }
    void disconnect(server::PlayerId player) override { disconnected.insert(player); }

    struct Received {
        std::uint8_t channel;
        engine::net::Message message;
    };
    std::map<server::PlayerId, std::vector<Received>> inbox;
    std::set<server::PlayerId> disconnected;
};

}  // namespace test_support
