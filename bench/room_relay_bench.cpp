// The room server's relay path without sockets: full rooms in "Tokyo", every
// player's car sending its state as the game does (50 a second, batched at
// 30 packets a second), the server relaying each state to the room's other
// players and handing out one packet per player and service round.
//
//   BM_RelayRound/R   one round: every player of R rooms of 16 sends one
//                     packet of two states, then the server flushes.
//                     items/s = states delivered to players per second;
//                     allocs/state = heap allocations per incoming state.

#include <cstdint>
#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "apps/countersteer-server/room_server.hpp"
#include "bench/allocation_counter.hpp"
#include "engine/core/log.hpp"

namespace {

namespace net = engine::net;
using server::PlayerId;

constexpr std::size_t kRoomSize = 16;
constexpr int kStatesPerPacket = 2;

/// Counts what the server hands out, as the network loop would send it.
class CountingOutbox final : public server::Outbox {
public:
    void send(PlayerId, std::uint8_t, std::span<const std::uint8_t> packet) override {
        ++packets;
        bytes += packet.size();
    }
    void disconnect(PlayerId) override { ++disconnects; }

    std::uint64_t packets = 0;
    std::uint64_t bytes = 0;
    std::uint64_t disconnects = 0;
};

std::vector<std::uint8_t> packetOf(std::span<const net::Message> messages) {
    net::Batch batch;
    for (const net::Message& m : messages) batch.add(net::encode(m));
    return batch.take();
}

std::vector<std::uint8_t> carState(PlayerId owner) {
    const net::Call state{{owner, 1}, "Car", "SendData", net::CallTarget::Others, 0,
                          {engine::ValueArray{12.5, 0.6, 40.25}, engine::ValueArray{0.4, 93.0, 1.2}, 1234.5, 3250.0,
                           14.5}};
    std::vector<net::Message> states(kStatesPerPacket, state);
    return packetOf(states);
}

void BM_RelayRound(benchmark::State& state) {
    engine::log::setConsoleLevel(engine::log::Level::Error);
    const auto rooms = static_cast<std::size_t>(state.range(0));
    net::LevelCatalogue levels{COUNTERSTEER_CONTENT_DIR};
    CountingOutbox outbox;
    server::ServerLimits limits;
    limits.maxPlayers = rooms * kRoomSize;
    server::RoomServer server(outbox, levels, limits);
    double now = 100.0;

    std::vector<PlayerId> players;
    for (std::size_t i = 0; i < rooms * kRoomSize; ++i) {
        const PlayerId id = server.connected("bench", now);
        const bool opens = i % kRoomSize == 0;
        std::vector<net::Message> setup{net::Hello{net::kProtocolVersion, "bench"}, net::SetGroup{1, true}};
        if (opens) {
            setup.push_back(net::CreateRoom{});
            setup.push_back(net::LoadLevel{"Tokyo"});
        } else {
            setup.push_back(net::JoinRandom{});
        }
        setup.push_back(net::Create{{id, 1}, "cars/Kestrel", {0, 0.6f, 0}, engine::kIdentity, 1});
        server.received(id, net::kReliableChannel, packetOf(setup), now);
        players.push_back(id);
    }
    server.flush();
    std::vector<std::vector<std::uint8_t>> packets;
    for (PlayerId id : players) packets.push_back(carState(id));

    const std::uint64_t relayedBefore = server.counters().messagesRelayed;
    const long allocationsBefore = bench::heapAllocations();
    for (auto _ : state) {
        now += 1.0 / 30.0;  // the game's send rate, so that no token bucket runs dry
        for (std::size_t i = 0; i < players.size(); ++i) {
            server.received(players[i], net::kSequencedChannel, packets[i], now);
        }
        server.flush();
    }
    const auto relayed = static_cast<double>(server.counters().messagesRelayed - relayedBefore);
    const double incoming = static_cast<double>(state.iterations()) * static_cast<double>(players.size()) * kStatesPerPacket;
    if (server.counters().floodDrops + server.counters().violations + outbox.disconnects > 0) {
        state.SkipWithError("the server refused part of the load");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(relayed));
    state.counters["allocs/state"] = static_cast<double>(bench::heapAllocations() - allocationsBefore) / incoming;
    state.counters["states/room"] = relayed / static_cast<double>(state.iterations()) / static_cast<double>(rooms);
}
BENCHMARK(BM_RelayRound)->Arg(1)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
