/*
 * Picks the folder for saved data from the environment and creates folders on request, turning a
 * failure into an exception that carries the path.
 */
#include "apps/countersteer/data_folder.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace app {

std::filesystem::path defaultDataFolder() {
    // An empty or relative XDG_DATA_HOME is passed over, so it cannot tie the data to the working
    // directory; HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "countersteer";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "countersteer";
    }
    return std::filesystem::current_path() / "countersteer-data";
}

void ensureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("the data folder " + folder.string() + " cannot be created: " + error.message());
    }
}

}  // namespace app
