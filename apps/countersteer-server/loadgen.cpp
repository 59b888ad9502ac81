// countersteer-loadgen: simulated players against a room server on this
// machine. Each player joins a room (rooms fill to the server's size), creates
// its car and sends "SendData" 50 times a second with the game's own message,
// batched at 30 packets a second as the game does. It reports the relay
// latency (send to receipt by another player), the bandwidth per player and,
// given the server's process id, the server's CPU use.
//
//   countersteer-loadgen --server 127.0.0.1:PORT --players 1000 --seconds 20 [--server-pid PID]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>
#include <unistd.h>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/net/enet_host.hpp"
#include "engine/net/protocol.hpp"
#include "engine/net/room_client.hpp"

namespace {

namespace net = engine::net;
using Clock = std::chrono::steady_clock;

/// Milliseconds since start, folded into 10 s so that a float carries it to
/// well under a microsecond.
constexpr double kStampPeriodMs = 10000.0;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct Player {
    net::PeerHandle peer = nullptr;
    std::uint32_t id = 0;
    bool inRoom = false;
    bool hasCar = false;
    bool opensRoom = false;  ///< one in every room's worth creates the room; the others join later
    double joinAtMs = -1.0;
    int pendingStates = 0;  ///< physics steps since the last packet
};

struct ThreadResult {
    std::vector<float> latenciesMs;
    std::uint64_t received = 0;
    std::uint64_t bytesIn = 0;
    std::uint64_t bytesOut = 0;
    int inRooms = 0;
};

void send(net::EnetHost& host, Player& p, const net::Message& message) {
    net::Batch batch;
    batch.add(net::encode(message));
    const std::vector<std::uint8_t> packet = batch.take();
    host.send(p.peer, net::kReliableChannel, packet, true);
}

void runPlayers(const net::RoomClientOptions& server, int count, int roomSize, double seconds,
                Clock::time_point start, ThreadResult& result) {
    auto host = net::EnetHost::client(static_cast<std::size_t>(count), net::kChannelCount);
    std::vector<Player> players(static_cast<std::size_t>(count));
    std::map<net::PeerHandle, Player*> byPeer;
    for (std::size_t i = 0; i < players.size(); ++i) players[i].opensRoom = i % static_cast<std::size_t>(roomSize) == 0;
    for (Player& p : players) {
        p.peer = host->connect(server.host, server.port, net::kChannelCount);
        byPeer[p.peer] = &p;
    }
    const double endMs = seconds * 1000.0;
    double nextStep = msSince(start);
    double nextFlush = nextStep;
    net::HostEvent event;
    while (msSince(start) < endMs) {
        while (host->service(event, 1)) {
            Player* p = byPeer.count(event.peer) ? byPeer[event.peer] : nullptr;
            if (!p) continue;
            if (event.type == net::HostEvent::Type::Connected) {
                send(*host, *p, net::Hello{net::kProtocolVersion, "loadgen"});
                continue;
            }
            if (event.type != net::HostEvent::Type::Received) continue;
            result.bytesIn += event.data.size();
            for (std::span<const std::uint8_t> bytes : net::splitBatch(event.data)) {
                const net::Message m = net::decode(bytes);
                if (const auto* w = std::get_if<net::Welcome>(&m)) {
                    p->id = w->player;
                    send(*host, *p, net::SetGroup{1, true});
                    if (p->opensRoom) {
                        send(*host, *p, net::CreateRoom{});
                    } else {
                        p->joinAtMs = msSince(start) + 1000.0;  // once the rooms are open
                    }
                } else if (std::holds_alternative<net::JoinRandomFailed>(m)) {
                    send(*host, *p, net::CreateRoom{});
                } else if (std::holds_alternative<net::RoomCreated>(m)) {
                    send(*host, *p, net::LoadLevel{"Tokyo"});
                } else if (std::holds_alternative<net::RoomJoined>(m)) {
                    p->inRoom = true;
                } else if (std::holds_alternative<net::LoadLevel>(m) && !p->hasCar) {
                    send(*host, *p, net::Create{{p->id, 1}, "cars/Kestrel", {0, 0.6f, 0}, engine::kIdentity, 1});
                    p->hasCar = true;
                } else if (const auto* call = std::get_if<net::Call>(&m)) {
                    ++result.received;
                    const double sent = call->args[2].asNumber();
                    double latency = std::fmod(msSince(start), kStampPeriodMs) - sent;
                    if (latency < 0) latency += kStampPeriodMs;
                    // The first seconds are the rooms filling up; measure the steady state.
                    if (msSince(start) > 3000.0) result.latenciesMs.push_back(static_cast<float>(latency));
                }
            }
        }
        const double now = msSince(start);
        for (Player& p : players) {
            if (p.joinAtMs >= 0.0 && now >= p.joinAtMs) {
                p.joinAtMs = -1.0;
                send(*host, p, net::JoinRandom{});
            }
        }
        if (now >= nextStep) {
            nextStep += 20.0;  // 50 physics steps a second
            for (Player& p : players) p.pendingStates += p.hasCar ? 1 : 0;
        }
        if (now >= nextFlush) {
            nextFlush += 1000.0 / 30.0;  // the game's send rate
            // Stamped as the packet leaves: the latency measured is the relay's,
            // not the wait for the next send (at most 1/30 s, by design).
            const float stamp = static_cast<float>(std::fmod(now, kStampPeriodMs));
            for (Player& p : players) {
                if (p.pendingStates == 0) continue;
                net::Batch batch;
                const net::Call state{{p.id, 1}, "Car", "SendData", net::CallTarget::Others, 0,
                                      {engine::ValueArray{12.5, 0.6, 40.25}, engine::ValueArray{0.4, 93.0, 1.2},
                                       stamp, 3250.0, 14.5}};
                const std::vector<std::uint8_t> one = net::encode(state);
                for (; p.pendingStates > 0; --p.pendingStates) batch.add(one);
                const std::vector<std::uint8_t> packet = batch.take();
                result.bytesOut += packet.size();
                host->send(p.peer, net::kSequencedChannel, packet, false);
            }
            host->flush();
        }
    }
    for (const Player& p : players) result.inRooms += p.inRoom ? 1 : 0;
    for (const Player& p : players) host->disconnectNow(p.peer);
    host->flush();
}

/// The process's user + system CPU time in seconds, from /proc.
double cpuSeconds(int pid) {
    std::ifstream in(fmt::format("/proc/{}/stat", pid));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 1; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Simulated players against a room server on this machine", "countersteer-loadgen"};
    std::string address = "127.0.0.1";
    int players = 1000;
    double seconds = 20.0;
    int threads = 4;
    int serverPid = 0;
    int roomSize = 16;
    cli.add_option("--server", address, "The room server, HOST[:PORT]; loopback only")->capture_default_str();
    cli.add_option("--players", players, "Simulated players")->check(CLI::Range(1, 4000))->capture_default_str();
    cli.add_option("--seconds", seconds, "Length of the run")->check(CLI::Range(5.0, 120.0))->capture_default_str();
    cli.add_option("--threads", threads, "Threads sharing the players")->check(CLI::Range(1, 16))->capture_default_str();
    cli.add_option("--room-size", roomSize, "The server's room size")->check(CLI::Range(1, 64))->capture_default_str();
    cli.add_option("--server-pid", serverPid, "The server's process id, to report its CPU use");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    const std::optional<net::RoomClientOptions> server = net::parseServerAddress(address);
    if (!server || (server->host != "127.0.0.1" && server->host != "localhost")) {
        std::cerr << "countersteer-loadgen: --server must be a loopback address (127.0.0.1[:PORT])\n";
        return 2;
    }
    const Clock::time_point start = Clock::now();
    const double cpuBefore = serverPid ? cpuSeconds(serverPid) : 0.0;
    std::vector<ThreadResult> results(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        const int share = players / threads + (t < players % threads ? 1 : 0);
        workers.emplace_back([&, t, share] {
            try {
                runPlayers(*server, share, roomSize, seconds, start, results[static_cast<std::size_t>(t)]);
            } catch (const std::exception& e) {
                std::cerr << "countersteer-loadgen: " << e.what() << '\n';
            }
        });
    }
    for (std::thread& w : workers) w.join();
    const double cpuAfter = serverPid ? cpuSeconds(serverPid) : 0.0;

    ThreadResult all;
    for (ThreadResult& r : results) {
        all.latenciesMs.insert(all.latenciesMs.end(), r.latenciesMs.begin(), r.latenciesMs.end());
        all.received += r.received;
        all.bytesIn += r.bytesIn;
        all.bytesOut += r.bytesOut;
        all.inRooms += r.inRooms;
    }
    std::sort(all.latenciesMs.begin(), all.latenciesMs.end());
    const auto percentile = [&](double q) {
        if (all.latenciesMs.empty()) return 0.0f;
        return all.latenciesMs[static_cast<std::size_t>(q * static_cast<double>(all.latenciesMs.size() - 1))];
    };
    const double perPlayer = 1.0 / (static_cast<double>(players) * seconds);
    fmt::print("players {} (in rooms {}), {:.0f} s\n", players, all.inRooms, seconds);
    fmt::print("states relayed to players: {:.0f} per second\n", static_cast<double>(all.received) / seconds);
    fmt::print("relay latency: median {:.2f} ms, p99 {:.2f} ms ({} samples)\n", percentile(0.5), percentile(0.99),
               all.latenciesMs.size());
    fmt::print("bandwidth per player (payload): {:.1f} kB/s down, {:.1f} kB/s up\n",
               static_cast<double>(all.bytesIn) * perPlayer / 1000.0, static_cast<double>(all.bytesOut) * perPlayer / 1000.0);
    if (serverPid) fmt::print("server CPU: {:.0f} % of one core\n", (cpuAfter - cpuBefore) / seconds * 100.0);
    return 0;
}
