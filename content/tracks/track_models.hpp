#pragma once
// The meshes and collision triangles of a track, built from its plan. A
// model's sub-mesh i is drawn with materials[i] (asset paths); the scene's
// renderers list the same materials in the same order.
//
// Parts: "Ground" (the carved height field), "Road", "Paint" (lines, the
// start and finish), "Rails" (guardrails) or "Banks" (snow banks), "Trees",
// "Containers", "Warehouses", "Cranes", "Water", "Backdrop" (far peaks),
// "Gantry" (the finish arch), "Hoardings" (the low advert boards' frames). trackParts says which a track has.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "content/tracks/track_plan.hpp"
#include "engine/render/mesh.hpp"

namespace content::tracks {

struct TrackModel {
    engine::render::Mesh mesh;
    std::vector<std::string> materials;  ///< "materials/..." per sub-mesh
    bool solid = false;                  ///< cars collide with it (a collision mesh of the same name exists)
};

/// The parts of this track, in drawing order.
std::vector<std::string> trackParts(const TrackPlan& plan);
/// Throws std::invalid_argument for a part the track does not have.
TrackModel buildTrackPart(const TrackPlan& plan, std::string_view part);

/// Collision triangles of a solid part (guardrails collide as plain walls).
struct CollisionSoup {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};
CollisionSoup buildTrackCollision(const TrackPlan& plan, std::string_view part);

/// Where a lamp's light hangs, in the lamp's own axes (under the arm's head).
inline constexpr glm::vec3 kLampHead{0.0f, 7.5f, 2.2f};

}  // namespace content::tracks
