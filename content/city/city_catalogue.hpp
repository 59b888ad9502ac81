#pragma once
// The generated cities by name, each with the seed it is built from. The
// scene generator and the model loader both take the seed from here, so a
// scene file and the meshes it names always describe the same city.

#include <cstdint>
#include <optional>
#include <string_view>

namespace content::city {

struct CityEntry {
    std::string_view name;  ///< the scene's name and the model folder: "models/city/<name>/..."
    std::uint32_t seed;
};

inline constexpr CityEntry kCities[] = {
    {"City1", 1701u},
};

/// The seed of a catalogued city, or nullopt for an unknown name.
inline std::optional<std::uint32_t> citySeed(std::string_view name) {
    for (const CityEntry& city : kCities) {
        if (city.name == name) return city.seed;
    }
    return std::nullopt;
}

}  // namespace content::city
