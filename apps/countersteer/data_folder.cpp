/*
 * Finds the folders the game reads and writes, from the environment, the running program's path
 * and the build folder. The content lookup takes the executable's path, decides whether it lies in
 * the build tree and accepts the folder chosen only if it holds a scene list. Failures that would
 * stop the game are thrown with the folder's name in the message.
 */
#include "apps/countersteer/data_folder.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace app {

std::filesystem::path defaultDataFolder() {
    // A relative XDG_DATA_HOME is passed over like an empty one, since it would move the saves
    // with the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "countersteer";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "countersteer";
    }
    return std::filesystem::current_path() / "countersteer-data";
}

namespace {

// The error code overload turns a missing or unreadable folder into false, so the caller's own
// message is reached.
bool holdsSceneList(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "scenes" / "build.json", error);
}

// Compares the paths as text, without following links: from /b, /b/bin/game is bin/game and
// inside, while /usr/game is ../usr/game and outside. An empty result means no relative path
// exists, as between an absolute and a relative one.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::filesystem::path defaultContentFolder(const std::filesystem::path& executable,
                                           const std::filesystem::path& buildFolder,
                                           const std::filesystem::path& buildTreeContent) {
    // A game in its build folder reads the source tree's content, so that an
    // edited scene shows without installing; an installed game never does.
    const std::filesystem::path content = isInside(executable, buildFolder)
                                              ? buildTreeContent
                                              : executable.parent_path().parent_path() / "share" / "countersteer";
    if (!holdsSceneList(content)) {
        throw std::runtime_error("the game's content is not in " + content.string() +
                                 " (no scenes/build.json there; give its folder with --content-dir)");
    }
    return content;
}

std::filesystem::path runningExecutable(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self;
    return std::filesystem::absolute(argv0 ? argv0 : "", error);
}

void ensureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false for a folder that already exists, so its result is
    // ignored and these two tests decide.
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("the data folder " + folder.string() + " cannot be created: " + error.message());
    }
}

}  // namespace app
