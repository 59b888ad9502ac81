#pragma once
// The body shell and its glass, sampled from the body surface.
//
// Body sub-meshes: 0 paint (takes the body paint and its livery), 1 trim
// (underside, wheel wells, door shut lines, mirror backs: dark plastic).
// Glass: one sub-mesh, windscreen, side windows and rear window.

#include "content/models/body_surface.hpp"
#include "content/models/livery_layout.hpp"
#include "engine/render/mesh.hpp"

namespace content::models {

inline constexpr std::size_t kPaintSubMesh = 0;
inline constexpr std::size_t kTrimSubMesh = 1;

engine::render::Mesh buildBody(const BodySurface& surface, const LiveryLayout& layout);
engine::render::Mesh buildGlass(const BodySurface& surface);

/// Where a door mirror's mount sits on the body: in the front corner of the
/// side window (the cabin puts its inner panel there too).
glm::vec3 doorMirrorMount(const BodySurface& surface, Side side);

/// The body surface's sample points inside [from, to] (either order), with
/// both ends included: patches that lie on the body share its stations, so
/// they follow its facets instead of cutting through them.
std::vector<float> samplesBetween(const std::vector<float>& samples, float from, float to);

}  // namespace content::models
