// The room directory in Redis, against a redis-server of its own on a free
// loopback port: how long a random join that finds no room here waits for
// the directory's answer, with few or many rooms listed by another server.
//
//   BM_FindOpenRoom/N   one question and its answer, through the worker
//                       thread and Redis, with N open rooms listed by the
//                       other server (a lookup reads at most 32 of them)

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "apps/countersteer-server/redis_room_directory.hpp"
#include "engine/core/log.hpp"
#include "tests/online/fleet_processes.hpp"

namespace {

using namespace std::chrono_literals;

server::RedisDirectoryOptions serverAt(std::uint16_t redisPort, std::uint16_t publicPort) {
    server::RedisDirectoryOptions options;
    options.redisPort = redisPort;
    options.publicHost = "127.0.0.1";
    options.publicPort = publicPort;
    options.heartbeat = 60s;  // no listing expires while the benchmark runs
    return options;
}

/// One answer, waited for.
std::optional<server::RemoteRoom> ask(server::RoomDirectory& directory) {
    directory.findOpenRoom(1, "bench");
    while (true) {
        std::vector<server::DirectoryAnswer> answers = directory.answers();
        if (!answers.empty()) return answers.front().room;
        std::this_thread::yield();
    }
}

void BM_FindOpenRoom(benchmark::State& state) {
    if (fleet::redisServerPath().empty()) return state.SkipWithError("redis-server is not installed");
    engine::log::setConsoleLevel(engine::log::Level::Error);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "countersteer-directory-bench";
    std::filesystem::create_directories(dir);
    const std::uint16_t port = fleet::freeTcpPort();
    {
        fleet::Redis redis(dir, port);
        if (!redis.ready()) return state.SkipWithError("redis-server did not start");
        server::RedisRoomDirectory other(serverAt(port, 40001));
        server::RedisRoomDirectory here(serverAt(port, 40002));
        std::vector<server::ListedRoom> rooms;
        for (int i = 0; i < state.range(0); ++i) {
            rooms.push_back({"bench", "room-bench-" + std::to_string(i), 3, 16});
        }
        other.publish(rooms);
        // The worker writes the listing before it answers this question.
        (void)ask(other);
        bool found = true;
        for (auto _ : state) found = ask(here).has_value() && found;
        if (!found) state.SkipWithError("the open room was not found");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FindOpenRoom)->Arg(16)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
