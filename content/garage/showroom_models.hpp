#pragma once
// The showroom's meshes, served as "models/garage/<name>". Metres, Y up; the
// turntable is centred on the origin and the room runs kRoomHalf each way.
//
//   Floor          polished floor, 40 × 40
//   FloorGlow      soft strips on the floor below the softboxes (their sheen)
//   Turntable      the round platform, 0.1 high
//   TurntableRim   the light ring around its edge
//   Walls          four walls and the ceiling
//   AccentStripe   the accent band around the walls
//   Softbox        one overhead light panel
//   WallLight      one upright light bar
//   ToolChest      a roller cabinet; ToolChestTrim its handles and drawer lines
//   TyreStack      four tyres lying flat: sub-mesh 0 the rubber, 1 the sidewall rings
//   LiftPost       one post of the two-post lift; LiftArm its arms and base plates

#include <optional>
#include <string_view>

#include "engine/render/mesh.hpp"

namespace content::garage {

inline constexpr float kRoomHalf = 13.0f;   ///< m from the centre to each wall
inline constexpr float kRoomHeight = 7.0f;  ///< m
inline constexpr float kTurntableRadius = 3.2f;
inline constexpr float kTurntableHeight = 0.1f;

/// The mesh of that name, or nothing for a name the showroom does not have.
std::optional<engine::render::Mesh> showroomMesh(std::string_view name);

}  // namespace content::garage
