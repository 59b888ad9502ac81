/*
 * Starts a child program with its standard output tied to a pipe, hands that output to a test line
 * by line, and ends the child with SIGKILL. The constructor makes the pipe and spawns the child,
 * readLine() blocks until a full line or the end of output arrives, and kill() returns once the
 * child has been reaped. The read end stays open until destruction, so lines printed before a kill
 * can still be read after it.
 */
#pragma once
// Runs prefs_store_child as a separate process and reads what it reports.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace engine::store_test {

class ChildProcess {
public:
    ChildProcess(const std::string& mode, const std::filesystem::path& store) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The child keeps only its standard output as a write end, and the parent closes its own
        // copy below. A write end left open anywhere would keep read() from reporting the end of
        // output after the child dies.
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const std::string program = PREFS_STORE_CHILD;
        const std::string storeArg = store.string();
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(mode.c_str()),
                                   const_cast<char*>(storeArg.c_str()), nullptr};
        const int result = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        m_readFd = fds[0];
        // A constructor that throws runs no destructor, so the read end is closed here.
        if (result != 0) {
            ::close(m_readFd);
            throw std::runtime_error("cannot start " + program);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        // kill() sets m_pid to -1, so a child already killed is not signalled again; ::kill with
        // -1 would address every process the user may signal.
        if (m_pid > 0) kill();
        ::close(m_readFd);
    }

    /// The next line the child printed, or nothing once it has closed its output.
    std::optional<std::string> readLine() {
        for (;;) {
            // One read may bring several lines or part of one. With "7\n8\n" buffered, this call
            // returns "7" and leaves "8\n" for the next, which then needs no read.
            const size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            char chunk[256];
            const ssize_t got = ::read(m_readFd, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            m_buffer.append(chunk, static_cast<size_t>(got));
        }
    }

    /// SIGKILL, then waits until the process is gone.
    void kill() {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_readFd = -1;
    std::string m_buffer;
};

}  // namespace engine::store_test
