/*
 * Runs redis-server and countersteer-server as real child processes for tests. Child wraps
 * posix_spawn and owns the pid, while Redis and RoomServerProcess build the command lines and
 * leave signalling and reaping to it. Starting a process does not mean it answers yet: Redis has
 * to be polled through ready(), whereas the RoomServerProcess constructor itself polls the output
 * file until the chosen port appears there. Those output files are the only channel back from a
 * server, for its port as well as its log.
 */
#include "tests/online/fleet_processes.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <hiredis/hiredis.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fleet {
namespace {

using namespace std::chrono_literals;

}  // namespace

Child::Child(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err) {
    std::vector<char*> argv;
    // posix_spawn wants mutable pointers, which stay valid because `args` outlives the call. No
    // PATH search is done, so the first argument must be a path to the executable.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // O_TRUNC empties a file left by an earlier run, so a stale "listening on" line cannot be
    // taken for this child's.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int failed = posix_spawn(&m_pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) throw std::runtime_error("cannot start " + args.front());
}

void Child::signal(int sig) const {
    // The guard matters: kill() with -1 would signal every process the user may signal.
    if (m_pid > 0) ::kill(m_pid, sig);
}

void Child::stop(int sig) {
    if (m_pid <= 0) return;
    ::kill(m_pid, sig);
    // A stopped child has not ended, so waitpid would block. The pid is kept, and a later stop()
    // can still end it.
    if (sig == SIGSTOP) return;
    ::kill(m_pid, SIGCONT);  // a stopped process must run to take a SIGTERM
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

std::uint16_t freeTcpPort() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (sock < 0 || ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no free TCP port on loopback");
    }
    ::close(sock);
    return ntohs(address.sin_port);
}

std::string redisServerPath() {
    for (const char* path : {"/usr/bin/redis-server", "/usr/local/bin/redis-server"}) {
        if (::access(path, X_OK) == 0) return path;
    }
    return {};
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int countOf(const std::string& text, const std::string& needle) {
    int count = 0;
    // Stepping by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

Redis::Redis(const std::filesystem::path& dir, std::uint16_t port)
    : m_port(port),
      m_process({redisServerPath(), "--save", "", "--appendonly", "no", "--port", std::to_string(port), "--bind",
                 "127.0.0.1", "--dir", dir.string()},
                dir / "redis.out", dir / "redis.err") {}

bool Redis::ready() const {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < until) {
        if (redisContext* redis = redisConnect("127.0.0.1", m_port)) {
            // hiredis reports a refused connection through `err` on a context that still has to be
            // freed. An error reply is not a status, so it leads to another try.
            auto* reply = redis->err ? nullptr : static_cast<redisReply*>(redisCommand(redis, "PING"));
            const bool pong = reply && reply->type == REDIS_REPLY_STATUS;
            if (reply) freeReplyObject(reply);
            redisFree(redis);
            if (pong) return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

RoomServerProcess::RoomServerProcess(const std::filesystem::path& dir, const std::string& name,
                                     std::vector<std::string> options)
    : m_out(dir / (name + ".out")),
      m_log(dir / (name + ".log")),
      m_process(
          [&] {
              std::vector<std::string> args{COUNTERSTEER_SERVER_EXE, "--port", "0", "--content-dir",
                                            COUNTERSTEER_CONTENT_DIR};
              args.insert(args.end(), options.begin(), options.end());
              return args;
          }(),
          m_out, m_log) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (m_port == 0 && std::chrono::steady_clock::now() < until) {
        const std::string out = readFile(m_out);
        const std::size_t colon = out.find(':');
        // The file may be read halfway through a write. Without the newline check, port 53124
        // could be read as 53.
        if (out.starts_with("listening on ") && colon != std::string::npos && out.find('\n') != std::string::npos) {
            m_port = static_cast<std::uint16_t>(std::stoi(out.substr(colon + 1)));
        } else {
            std::this_thread::sleep_for(20ms);
        }
    }
    // Throwing here destroys the already built m_process, which kills the child.
    if (m_port == 0) throw std::runtime_error(name + " did not start: " + log());
}

}  // namespace fleet
