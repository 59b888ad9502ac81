#pragma once
// Opening a folder or a web address with the operating system's handler.
// The launcher is a seam: the game's window runs xdg-open, tests and scripted
// runs record or log what would have been opened and start nothing.
//
// Only two kinds of target get through SystemOpener: a folder inside the
// game's own data folder, and an http(s) address. Anything else (a file
// elsewhere, a "file:" or "javascript:" address, a target with control
// characters) is refused with a log line, so that text from a setting or a
// peer cannot make the handler run something.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine {

class SystemLauncher {
public:
    virtual ~SystemLauncher() = default;
    /// Hands `target` to the system's handler; false when it could not be started.
    virtual bool launch(const std::string& target) = 0;
};

/// Runs `xdg-open TARGET` as a child process with an argument vector (no
/// shell sees the target) and does not wait for it; finished children are
/// reaped on the next launch and when the launcher goes.
class XdgOpenLauncher final : public SystemLauncher {
public:
    XdgOpenLauncher() = default;
    XdgOpenLauncher(const XdgOpenLauncher&) = delete;
    XdgOpenLauncher& operator=(const XdgOpenLauncher&) = delete;
    ~XdgOpenLauncher() override;
    bool launch(const std::string& target) override;

private:
    void reapFinished();
    std::vector<pid_t> m_children;
};

/// Writes what would have been opened to the developer log (scripted and headless runs).
class LoggingLauncher final : public SystemLauncher {
public:
    bool launch(const std::string& target) override;
};

/// "http://..." or "https://..." with a host, and no spaces or control characters.
bool isWebAddress(std::string_view address);
/// `path` names `folder` itself or something below it, after resolving "..", "." and links.
bool isInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

class SystemOpener {
public:
    /// `ownFolder`: the game's data folder, the only tree whose folders may be opened.
    SystemOpener(SystemLauncher& launcher, std::filesystem::path ownFolder)
        : m_launcher(launcher), m_ownFolder(std::move(ownFolder)) {}

    /// False, with a log line, for a folder outside ours or one that does not exist.
    bool openFolder(const std::filesystem::path& folder);
    /// False, with a log line, for anything but an http(s) address.
    bool openLink(const std::string& address);

private:
    SystemLauncher& m_launcher;
    std::filesystem::path m_ownFolder;
};

}  // namespace engine
