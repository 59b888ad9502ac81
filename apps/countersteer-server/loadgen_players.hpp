#pragma once
// One thread's share of the load generator's simulated players: one ENet
// host, its players' joins and cars, their car states out and the states of
// the others in, with what it measured over the measuring window.

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/net/room_client.hpp"

namespace loadgen {

using Clock = std::chrono::steady_clock;

struct Schedule {
    Clock::time_point start;
    double warmupMs = 3000.0;  ///< rooms fill up; nothing is measured before
    double endMs = 20000.0;
    int roomSize = 16;
};

struct ThreadResult {
    std::vector<float> latenciesMs;  ///< stamp in the state to its receipt by another player
    std::vector<float> roundLatenessMs;  ///< how late each player's sends started
    std::uint64_t statesSent = 0;
    std::uint64_t receiptsExpected = 0;  ///< each state sent, times the others in its room
    std::uint64_t statesReceived = 0;
    std::uint64_t bytesIn = 0;
    std::uint64_t bytesOut = 0;
    double cpuSeconds = 0.0;  ///< this thread's own CPU time in the window
    int inRooms = 0;
    int withCars = 0;
};

/// Runs `count` players until the schedule ends; `seed` picks their clocks'
/// phases. Throws engine::net::NetError.
void runPlayers(const engine::net::RoomClientOptions& server, int count, unsigned seed, const Schedule& schedule,
                ThreadResult& result);

}  // namespace loadgen
