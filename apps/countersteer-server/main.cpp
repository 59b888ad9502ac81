// countersteer-server: the room server for online play. `--help` lists the options.

#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>
#include <random>
#include <tuple>

#include <CLI/CLI.hpp>

#include "apps/countersteer-server/enet_server.hpp"
#include "apps/countersteer-server/redis_room_directory.hpp"
#include "engine/core/log.hpp"

namespace {

// Set by the signal handler and polled by EnetServer::run between passes.
std::atomic<bool> g_stop{false};
// A signal handler may do very little, so it only stores the flag; the goodbyes are left to the
// network loop.
void onStopSignal(int) { g_stop.store(true); }

/// A CLI11 check for HOST:PORT.
std::string checkHostPort(const std::string& text) {
    // CLI11 takes an empty string as a pass and any other text as the error to show.
    return server::parseHostPort(text) ? std::string() : "expected HOST:PORT (letters, digits, dots, dashes; port 1-65535)";
}

/// Room names start with a tag drawn at random per process, so that the
/// processes sharing a directory never hand out the same name (36^6 tags).
std::string randomRoomPrefix() {
    constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    // Both bounds are included: 0 to 35 covers the 36 characters and leaves out the array's
    // terminating zero.
    std::uniform_int_distribution<int> digit(0, 35);
    std::string prefix = "room-";
    for (int i = 0; i < 6; ++i) prefix += kDigits[digit(random)];
    // Gives, for example, "room-k3x09a-", to which the rooms' own part of the name is added.
    return prefix + '-';
}

}  // namespace

// Returns 0 after a requested stop, 2 when setup or serving fails, and CLI11's own code when
// parsing ends the program.
int main(int argc, char** argv) {
    CLI::App cli{"Countersteer room server: lobbies, rooms and relayed car states for online play",
                 "countersteer-server"};
    cli.set_version_flag("--version", std::string("countersteer-server ") + COUNTERSTEER_VERSION);

    std::string bind = "127.0.0.1";
    int port = engine::net::kDefaultPort;
    server::ServerLimits limits;
    std::string logLevel = "info";
    std::string contentDir = COUNTERSTEER_DEFAULT_CONTENT_DIR;
    cli.add_option("--bind", bind, "Address to listen on (0.0.0.0 for every interface)")->capture_default_str();
    cli.add_option("--port", port, "UDP port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    cli.add_option("--max-players", limits.maxPlayers, "Concurrent users before new ones are refused")
        ->check(CLI::Range(1, 4000))
        ->capture_default_str();
    cli.add_option("--room-size", limits.roomSize, "Players per room")->check(CLI::Range(1, 64))->capture_default_str();
    cli.add_option("--log-level", logLevel, "Lowest level logged: info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->capture_default_str();
    cli.add_option("--content-dir", contentDir, "The game's content folder (its scene list and levels)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    std::string redis;
    std::string publicAddress;
    double heartbeat = 2.0;
    cli.add_option("--redis", redis,
                   "HOST:PORT of the Redis that keeps the room directory shared with other servers (off: rooms stay "
                   "on this server)")
        ->check(checkHostPort);
    cli.add_option("--public-address", publicAddress,
                   "HOST:PORT where clients reach this server, handed out by the directory (default: --bind and the "
                   "port listened on)")
        ->check(checkHostPort);
    cli.add_option("--heartbeat", heartbeat, "Seconds between room listings; a listing expires after three")
        ->check(CLI::Range(0.1, 60.0))
        ->capture_default_str();
    // --help and --version also arrive as a ParseError; exit prints their text and returns 0 for
    // them.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    // The IsMember check has let through three words only, so the last branch can only mean
    // "error".
    engine::log::setConsoleLevel(logLevel == "info"      ? engine::log::Level::Info
                                 : logLevel == "warning" ? engine::log::Level::Warning
                                                         : engine::log::Level::Error);

    // Installed before the server is built: a signal during setup is remembered, and run then goes
    // straight to its goodbyes.
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);

    try {
        // Declared before the server, which takes it by reference, so that it is destroyed after
        // it.
        engine::net::LevelCatalogue levels(contentDir);
        // Listening starts here, so from now on server.port() gives the real port even if 0 was
        // asked for.
        server::EnetServer server(bind, static_cast<std::uint16_t>(port), levels, limits);
        // Destroyed before the server that points to it, which is fine because run has returned by
        // then. Its destructor waits for the worker to take the listings down.
        std::unique_ptr<server::RedisRoomDirectory> directory;
        if (redis.empty() && !publicAddress.empty()) {
            engine::log::warning("--public-address is only used with --redis; this server works alone");
        }
        if (!redis.empty()) {
            server::RedisDirectoryOptions shared;
            // Dereferenced without a test because checkHostPort has already parsed the same text
            // successfully.
            std::tie(shared.redisHost, shared.redisPort) = *server::parseHostPort(redis);
            const std::string reachable =
                publicAddress.empty() ? bind + ':' + std::to_string(server.port()) : publicAddress;
            const auto address = server::parseHostPort(reachable);
            if (!address || address->first == "0.0.0.0") {
                std::cerr << "countersteer-server: --redis needs --public-address when listening on " << bind << '\n';
                return 2;
            }
            std::tie(shared.publicHost, shared.publicPort) = *address;
            // The directory gets the same heartbeat in milliseconds that the server gets in
            // seconds: 2.0 becomes 2000. Listings are repeated at this pace and expire after three
            // times as long, so the two values must not drift apart.
            shared.heartbeat = std::chrono::milliseconds(static_cast<int>(heartbeat * 1000.0));
            directory = std::make_unique<server::RedisRoomDirectory>(shared);
            // Has to come before run, which looks for a directory on each pass and uses it from
            // the network thread.
            server.shareThrough(*directory, randomRoomPrefix(), heartbeat);
        }
        // The first line says where we listen, so that a script that asked for port 0 can find us.
        std::cout << "listening on " << bind << ':' << server.port() << std::endl;
        engine::log::info("up: at most {} players, rooms of {}", limits.maxPlayers, limits.roomSize);
        server.run(g_stop);
        engine::log::info("stopped");
    } catch (const std::exception& e) {
        std::cerr << "countersteer-server: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
