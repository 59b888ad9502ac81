// countersteer-server: the room server for online play. `--help` lists the options.

#include <atomic>
#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/countersteer-server/enet_server.hpp"
#include "engine/core/log.hpp"

namespace {

std::atomic<bool> g_stop{false};
void onStopSignal(int) { g_stop.store(true); }

}  // namespace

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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    engine::log::setConsoleLevel(logLevel == "info"      ? engine::log::Level::Info
                                 : logLevel == "warning" ? engine::log::Level::Warning
                                                         : engine::log::Level::Error);

    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);

    try {
        engine::net::LevelCatalogue levels(contentDir);
        server::EnetServer server(bind, static_cast<std::uint16_t>(port), levels, limits);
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
