#pragma once
// City1 with the player's car and N more starter cars parked in rows on the
// lot ahead of it (the five templates in turn), settled for 50 frames: the
// world the benchmarks fill with cars.

#include "bench/city_game.hpp"
#include "engine/core/engine.hpp"

namespace bench {

class ParkedCity {
public:
    explicit ParkedCity(int extra);
    int extra() const { return m_extra; }
    engine::Engine& engine() { return m_city.game().engine(); }

private:
    CityGame m_city;
    int m_extra;
};

}  // namespace bench
