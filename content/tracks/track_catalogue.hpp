#pragma once
// The tracks a player can buy: scene names, prices and which is a race.

#include <optional>
#include <string_view>
#include <vector>

#include "content/tracks/track_plan.hpp"

namespace content::tracks {

struct TrackEntry {
    std::string_view scene;  ///< the scene's name, also the track list picture's name
    TrackKind kind;
    int price;               ///< suggested price in the track list, CR
    bool race;               ///< a race against a recorded opponent
};

const std::vector<TrackEntry>& trackCatalogue();
std::optional<TrackKind> trackByName(std::string_view scene);

}  // namespace content::tracks
