#pragma once
// The generated tracks: a road's centre line over a height field, and what
// stands beside it. Pure data, made deterministically from the track's kind,
// so that the scene file, the meshes and the colliders made from it agree.
//
// Every track carves its road into the ground: near the road the ground
// follows the road's height, further out its own shape. Positions are world
// metres (Y up, Z forward, X right).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/city/city_plan.hpp"

namespace content::tracks {

using city::Placement;

enum class TrackKind { MountainPass, SnowCourse, NightHarbour, RaceStrip };

/// A box standing on the ground (a container, a warehouse, a crane leg).
struct Block {
    glm::vec3 base{0.0f};  ///< m, centre of its footprint
    glm::vec3 size{1.0f};  ///< m
    float yaw = 0.0f;      ///< degrees
    glm::vec3 tint{1.0f};
};

struct TrackPlan {
    TrackKind kind = TrackKind::MountainPass;
    std::string name;           ///< the scene's name
    bool loop = false;          ///< the road closes on itself
    float roadWidth = 10.0f;    ///< m, edge to edge
    std::vector<glm::vec3> centre;  ///< the road's middle, a sample every kSampleSpacing m
    glm::vec2 groundMin{0.0f};  ///< (x, z) of the ground's corner, m
    glm::vec2 groundMax{0.0f};
    bool railsLeft = true;      ///< guardrails (or barriers) along each edge
    bool railsRight = true;
    std::vector<Placement> lamps;  ///< street lights; yaw points the arm over the road
    std::vector<Placement> trees;  ///< pines; variant 0 green, 1 snow-laden
    std::vector<Block> blocks;     ///< containers, sheds, warehouses
    std::vector<Placement> cashMarkers;
    /// Advert boards, their faces looking along the yaw's forward (track_adverts.hpp).
    std::vector<Placement> billboards;
    std::vector<Placement> hoardings;
    /// Start positions: the spawn point's first, further ones for a race.
    std::vector<Placement> starts;
    float finishZ = 0.0f;  ///< a race's finish line depth, m
};

inline constexpr float kSampleSpacing = 2.5f;  ///< m between centre-line samples

/// The track of `kind`; the same kind always gives the same plan.
TrackPlan generateTrackPlan(TrackKind kind);

/// The ground's own height at (x, z), before the road is carved in.
float naturalHeight(TrackKind kind, glm::vec2 point);
/// The ground's height at (x, z) with the road carved in.
float groundHeight(const TrackPlan& plan, glm::vec2 point);

/// The nearest centre-line point to (x, z): its index and horizontal distance.
struct NearestRoad {
    std::size_t index = 0;
    float distance = 0.0f;
};
NearestRoad nearestRoad(const TrackPlan& plan, glm::vec2 point);

/// Unit vector across the road at sample i, pointing to the right of travel.
glm::vec3 roadRight(const TrackPlan& plan, std::size_t i);

}  // namespace content::tracks
