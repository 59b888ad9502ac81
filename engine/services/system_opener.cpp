/*
 * Checks a folder or web address and passes an accepted target to a launcher, which either starts
 * xdg-open or only logs the target. XdgOpenLauncher keeps the pid of each child it starts until
 * reapFinished() has collected it.
 */
#include "engine/services/system_opener.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.hpp"

extern char** environ;

namespace engine {
namespace {

bool hasControlOrSpace(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative and
        // count as control characters.
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace

// Does not wait: a handler still running outlives the launcher.
XdgOpenLauncher::~XdgOpenLauncher() { reapFinished(); }

bool XdgOpenLauncher::launch(const std::string& target) {
    reapFinished();
    std::string program = "xdg-open";
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The handler may start a long-lived file manager or browser: it gets none
    // of our open files (the log, the saved state's database).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Closes descriptors from 3 up; the child keeps standard input, output and error.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    const int error = posix_spawnp(&child, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted. Zero means the
    // child was started, not that it opened the target.
    if (error != 0) {
        log::warning("xdg-open could not be started for {}: {}", target, std::strerror(error));
        return false;
    }
    m_children.push_back(child);
    return true;
}

void XdgOpenLauncher::reapFinished() {
    std::erase_if(m_children, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        // With WNOHANG a running child gives 0 and stays listed; ECHILD means nothing is left to
        // collect, so the pid is dropped.
        return result == child || (result < 0 && errno == ECHILD);
    });
}

bool LoggingLauncher::launch(const std::string& target) {
    log::info("the system's handler would open {}", target);
    return true;
}

bool isWebAddress(std::string_view address) {
    if (hasControlOrSpace(address)) return false;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) {
            const std::string_view rest = address.substr(scheme.size());
            return rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
        }
    }
    return false;
}

bool isInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error || root.empty()) return false;
    // Compares whole path elements, not characters: for the root /data/game, /data/game/shots runs
    // through the whole root and is inside, while /data/game2 differs at the last element and is
    // not.
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    // A trailing separator leaves an empty last element on the root.
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

bool SystemOpener::openFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload makes a missing folder yield false instead of throwing.
    if (!isInsideFolder(folder, m_ownFolder) || !std::filesystem::is_directory(folder, error)) {
        log::warning("not opening {}: only folders inside {} are opened", folder.string(), m_ownFolder.string());
        return false;
    }
    // Absolute, so the handler can never read it as one of its options.
    const std::filesystem::path target = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    return m_launcher.launch(target.string());
}

bool SystemOpener::openLink(const std::string& address) {
    if (!isWebAddress(address)) {
        log::warning("not opening \"{}\": only http and https addresses are opened", address);
        return false;
    }
    return m_launcher.launch(address);
}

}  // namespace engine
