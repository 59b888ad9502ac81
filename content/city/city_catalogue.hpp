#pragma once
// The generated cities by name, each with the seed and layout it is built from. The
// scene generator and the model loader both take the seed from here, so a
// scene file and the meshes it names always describe the same city.

#include <cstdint>
#include <optional>
#include <string_view>

#include "content/city/city_plan.hpp"

namespace content::city {

struct CityEntry {
    std::string_view name;  ///< the scene's name and the model folder: "models/city/<name>/..."
    std::uint32_t seed;
    CityLayout layout{};
};

/// The online level: a wider, denser grid of smaller blocks round a lot big
/// enough for a room of cars to drift in together. Its traffic keeps to the
/// two loops it was made with, which never cross.
inline constexpr CityLayout kTokyoLayout{.columns = 7, .rows = 7, .lotColumn = 2, .lotRow = 2, .minBlock = 45.0f,
                                         .maxBlock = 64.0f, .lotSize = 200.0f, .outerBandDepth = 30.0f,
                                         .crossTownTraffic = false};

inline constexpr CityEntry kCities[] = {
    {"City1", 1701u},
    {"Tokyo", 2027u, kTokyoLayout},
};

/// The catalogued city of that name, or null.
inline const CityEntry* findCity(std::string_view name) {
    for (const CityEntry& city : kCities) {
        if (city.name == name) return &city;
    }
    return nullptr;
}

/// The seed of a catalogued city, or nullopt for an unknown name.
inline std::optional<std::uint32_t> citySeed(std::string_view name) {
    const CityEntry* city = findCity(name);
    return city ? std::optional<std::uint32_t>(city->seed) : std::nullopt;
}

}  // namespace content::city
