#pragma once
// City1 with the player's car and N more starter cars parked in rows on the
// lot ahead of it (the five templates in turn, handbrake on, engines running),
// left for four seconds so that they come to rest: the world the benchmarks
// fill with cars. Parked cars fall asleep in the physics unless `asleep` is
// false, which keeps them awake as cars standing for a moment in traffic.

#include "bench/city_game.hpp"
#include "engine/core/engine.hpp"

namespace bench {

class ParkedCity {
public:
    explicit ParkedCity(int extra, bool asleep = true);
    int extra() const { return m_extra; }
    bool asleep() const { return m_asleep; }
    engine::Engine& engine() { return m_city.game().engine(); }

private:
    CityGame m_city;
    int m_extra;
    bool m_asleep;
};

}  // namespace bench
