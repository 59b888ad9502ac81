#pragma once
// Where a track's advert boards stand. Billboards (the city's, 8 × 4 m, high
// on two posts) stand beside the straights, turned a little towards the
// driver coming up to them; hoardings (low 4 × 2 m boards) line the outside
// of the corners, where a driver looks through the turn, and the finish.
// Every board stands clear of every stretch of road (behind the rails or the
// snow banks), of the street lights, the containers and the starts; pines
// where a board goes are cleared. Same plan, same boards.

#include <glm/vec2.hpp>

#include "content/tracks/track_plan.hpp"

namespace content::tracks {

inline constexpr glm::vec2 kHoardingFace{4.0f, 2.0f};  ///< m, width and height: half the billboard's picture
inline constexpr float kHoardingFaceHeight = 1.9f;     ///< m from the base to the face's centre
inline constexpr float kHoardingFaceOut = 0.08f;       ///< m the face stands in front of the panel's middle

/// Fills plan.billboards and plan.hoardings; call once the road, lamps,
/// trees, blocks and starts are placed.
void placeAdverts(TrackPlan& plan);

}  // namespace content::tracks
