#pragma once
// A track's scene file: the level's screens and settings as in City1 (spawn
// point, driving screen, dashboard, drift scoring, music label, back key,
// time restart, cameras, the free-cash offer), the light of its hour, the
// track's renderers and colliders, street lights (point lights by night), the
// advert boards' pictures, cash pickups and, on the
// race strip, the race with its start positions, finish line and the
// opponent's recorded drive.

#include <string>

#include <nlohmann/json.hpp>

#include "content/tracks/track_plan.hpp"

namespace content::tracks {

/// The whole scene. `recordedDrive` (the fields of a Recorded_Drift, as a
/// drive saved from the game) is placed in a race's scene; null leaves the
/// opponent's drive empty.
nlohmann::ordered_json trackScene(const TrackPlan& plan, const nlohmann::ordered_json* recordedDrive);

/// The template the race strip hands both racers.
inline constexpr const char* kRaceCar = "cars/Kestrel";

}  // namespace content::tracks
