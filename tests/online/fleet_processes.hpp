#pragma once
// Real processes for the fleet tests: a redis-server on a free loopback port
// with a folder of its own, and room servers that share it. Everything is
// killed when its handle goes.

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fleet {

/// A child process; its output goes to files.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err);
    ~Child() { stop(SIGKILL); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void signal(int sig) const;
    /// Sends `sig` and waits for the process to end.
    void stop(int sig);

private:
    int m_pid = -1;
};

/// A free TCP port on 127.0.0.1 (the kernel's pick, given back at once).
std::uint16_t freeTcpPort();
/// Where redis-server is, or empty when it is not installed.
std::string redisServerPath();
/// The whole of a text file ("" when it is missing).
std::string readFile(const std::filesystem::path& path);
/// How often `needle` occurs in `text`.
int countOf(const std::string& text, const std::string& needle);

class Redis {
public:
    Redis(const std::filesystem::path& dir, std::uint16_t port);
    /// Waits until it answers PING; false after 5 s.
    bool ready() const;
    void signal(int sig) const { m_process.signal(sig); }
    void stop() { m_process.stop(SIGKILL); }

private:
    std::uint16_t m_port;
    Child m_process;
};

class RoomServerProcess {
public:
    /// Starts countersteer-server on a free port with `options` and waits for it to listen.
    RoomServerProcess(const std::filesystem::path& dir, const std::string& name, std::vector<std::string> options);
    std::uint16_t port() const { return m_port; }
    /// What it has logged so far.
    std::string log() const { return readFile(m_log); }
    void stop(int sig) { m_process.stop(sig); }

private:
    std::filesystem::path m_out;
    std::filesystem::path m_log;
    Child m_process;
    std::uint16_t m_port = 0;
};

}  // namespace fleet
