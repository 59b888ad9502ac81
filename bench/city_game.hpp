#pragma once
// The whole game drawing off-screen in a level (City1, or a track), for the
// benchmarks that measure a real frame. Each run keeps its saved state in a fresh folder of its own,
// so that runs side by side never share a store.

#include <filesystem>
#include <memory>
#include <string_view>

#include "apps/countersteer/game_app.hpp"

namespace bench {

class CityGame {
public:
    /// Opens the game and a level (City1 unless told), past its first start calls.
    explicit CityGame(std::string_view scene = "City1");
    ~CityGame();
    CityGame(const CityGame&) = delete;
    CityGame& operator=(const CityGame&) = delete;

    app::GameApp& game() { return *m_game; }

private:
    std::filesystem::path m_dataDir;
    std::unique_ptr<app::GameApp> m_game;
};

}  // namespace bench
