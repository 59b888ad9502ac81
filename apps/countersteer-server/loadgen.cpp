// countersteer-loadgen: simulated players against a room server on this
// machine. Each player joins a room (rooms fill to the server's size), creates
// its car and sends "SendData" 50 times a second with the game's own message,
// batched at 30 packets a second as the game does. Over the measuring window
// (after the rooms have filled) it reports the relay latency from the stamp
// each state carries to its receipt by another player, whether it kept up
// itself (states sent against planned, how late its send rounds were, its own
// CPU), the states that reached their receivers, the bandwidth per player
// and, given the server's process id, the server's CPU use.
//
//   countersteer-loadgen --server 127.0.0.1:PORT --players 1000 --seconds 20 --threads 8 [--server-pid PID]
//
// Pin the server and the generator to different cores (scripts/load-sweep).

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iostream>
#include <thread>
#include <unistd.h>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "apps/countersteer-server/loadgen_players.hpp"
#include "engine/net/enet_host.hpp"

namespace {

namespace net = engine::net;

/// A process's user + system CPU time in seconds, from /proc.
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

float percentile(std::vector<float>& sorted, double q) {
    if (sorted.empty()) return 0.0f;
    return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
}

void append(std::vector<float>& to, const std::vector<float>& from) { to.insert(to.end(), from.begin(), from.end()); }

struct Totals {
    loadgen::ThreadResult all;
    double busiestThreadCpu = 0.0;
};

Totals add(const std::vector<loadgen::ThreadResult>& results) {
    Totals t;
    for (const loadgen::ThreadResult& r : results) {
        append(t.all.latenciesMs, r.latenciesMs);
        append(t.all.roundLatenessMs, r.roundLatenessMs);
        t.all.statesSent += r.statesSent;
        t.all.receiptsExpected += r.receiptsExpected;
        t.all.statesReceived += r.statesReceived;
        t.all.bytesIn += r.bytesIn;
        t.all.bytesOut += r.bytesOut;
        t.all.cpuSeconds += r.cpuSeconds;
        t.all.inRooms += r.inRooms;
        t.all.withCars += r.withCars;
        t.busiestThreadCpu = std::max(t.busiestThreadCpu, r.cpuSeconds);
    }
    std::sort(t.all.latenciesMs.begin(), t.all.latenciesMs.end());
    std::sort(t.all.roundLatenessMs.begin(), t.all.roundLatenessMs.end());
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Simulated players against a room server on this machine", "countersteer-loadgen"};
    std::string address = "127.0.0.1";
    int players = 1000;
    double seconds = 20.0;
    double warmup = 4.0;
    int threads = 8;
    int serverPid = 0;
    int roomSize = 16;
    cli.add_option("--server", address, "The room server, HOST[:PORT]; loopback only")->capture_default_str();
    cli.add_option("--players", players, "Simulated players")->check(CLI::Range(1, 4000))->capture_default_str();
    cli.add_option("--seconds", seconds, "Length of the run")->check(CLI::Range(5.0, 120.0))->capture_default_str();
    cli.add_option("--warmup", warmup, "Seconds for the rooms to fill before measuring")
        ->check(CLI::Range(1.0, 60.0))
        ->capture_default_str();
    cli.add_option("--threads", threads, "Threads sharing the players")->check(CLI::Range(1, 64))->capture_default_str();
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
    if (warmup + 1.0 > seconds) {
        std::cerr << "countersteer-loadgen: --seconds must leave at least 1 s after the --warmup\n";
        return 2;
    }
    const loadgen::Schedule schedule{loadgen::Clock::now(), warmup * 1000.0, seconds * 1000.0, roomSize};
    std::vector<loadgen::ThreadResult> results(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        const int share = players / threads + (t < players % threads ? 1 : 0);
        workers.emplace_back([&, t, share] {
            try {
                loadgen::runPlayers(*server, share, static_cast<unsigned>(t) + 1, schedule,
                                   results[static_cast<std::size_t>(t)]);
            } catch (const std::exception& e) {
                std::cerr << "countersteer-loadgen: " << e.what() << '\n';
            }
        });
    }
    // The server's CPU over the measuring window only.
    std::this_thread::sleep_until(schedule.start + std::chrono::milliseconds(static_cast<int>(warmup * 1000.0)));
    const double serverCpuBefore = serverPid ? cpuSeconds(serverPid) : 0.0;
    std::this_thread::sleep_until(schedule.start + std::chrono::milliseconds(static_cast<int>(seconds * 1000.0)));
    const double serverCpuAfter = serverPid ? cpuSeconds(serverPid) : 0.0;
    for (std::thread& w : workers) w.join();

    Totals totals = add(results);
    loadgen::ThreadResult& all = totals.all;
    const double window = seconds - warmup;
    const double planned = static_cast<double>(all.withCars) * 50.0 * window;
    const double perPlayer = 1.0 / (static_cast<double>(players) * window);
    fmt::print("players {} (in rooms {}, with cars {}), measured {:.0f} s after {:.0f} s of warm-up\n", players,
               all.inRooms, all.withCars, window, warmup);
    fmt::print("generator: {} threads, {:.0f} % of a core in all, busiest thread {:.0f} %; states sent {:.1f} % of "
               "planned; sends late by median {:.2f} ms, p99 {:.2f} ms\n",
               threads, all.cpuSeconds / window * 100.0, totals.busiestThreadCpu / window * 100.0,
               planned > 0 ? static_cast<double>(all.statesSent) / planned * 100.0 : 0.0,
               percentile(all.roundLatenessMs, 0.5), percentile(all.roundLatenessMs, 0.99));
    fmt::print("states delivered: {:.0f} per second, {:.1f} % of those due to the rooms' other players\n",
               static_cast<double>(all.statesReceived) / window,
               all.receiptsExpected ? static_cast<double>(all.statesReceived) /
                                          static_cast<double>(all.receiptsExpected) * 100.0
                                    : 0.0);
    fmt::print("relay latency: median {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms ({} samples)\n",
               percentile(all.latenciesMs, 0.5), percentile(all.latenciesMs, 0.99), percentile(all.latenciesMs, 1.0),
               all.latenciesMs.size());
    fmt::print("bandwidth per player (payload): {:.1f} kB/s down, {:.1f} kB/s up\n",
               static_cast<double>(all.bytesIn) * perPlayer / 1000.0, static_cast<double>(all.bytesOut) * perPlayer / 1000.0);
    if (serverPid) {
        const double serverCores = (serverCpuAfter - serverCpuBefore) / window;
        fmt::print("server CPU: {:.0f} % of one core, {:.0f} players per core at this load\n", serverCores * 100.0,
                   serverCores > 0 ? static_cast<double>(players) / serverCores : 0.0);
    }
    return 0;
}
