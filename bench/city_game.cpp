/*
 * Starts the game off-screen on a data folder made for this one instance, then loads the requested
 * scene.
 */
#include "bench/city_game.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/engine.hpp"

namespace bench {
namespace {

std::filesystem::path freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "countersteer-bench-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X's in place, so pattern then holds the
    // real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the benchmark under " + pattern);
    return pattern;
}

}  // namespace

CityGame::CityGame(std::string_view scene) : m_dataDir(freshFolder()) {
    app::AppOptions options;
    options.offscreen = true;
    options.dataDir = m_dataDir;
    // Generated sounds are written by rename, so runs side by side can share them.
    options.cacheDir = std::filesystem::temp_directory_path() / "countersteer-bench-cache";
    options.contentDir = COUNTERSTEER_CONTENT_DIR;
    m_game = std::make_unique<app::GameApp>(options);
    m_game->engine().loadSceneNow(scene);
    m_game->engine().runPendingStarts();
}

CityGame::~CityGame() {
    // Members outlive the destructor body, so without this reset the folder would go while the
    // game is still open.
    m_game.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_dataDir, ignored);
}

}  // namespace bench
