#pragma once
// The body-kit parts: one mesh per part variant, in the car's frame, with
// the sub-meshes of kit_shapes.hpp (0 paint, 1 trim, 2 bright metal, and on
// bumpers 3 the number plate). The painted faces carry livery UVs.

#include "content/models/body_surface.hpp"
#include "content/models/livery_layout.hpp"
#include "engine/render/mesh.hpp"

namespace content::models {

/// Empty for PartKind::Empty.
engine::render::Mesh buildPart(const BodySurface& surface, const LiveryLayout& layout, const PartVariant& variant);

class SurfaceBuilder;
// One builder per group: painted shapes go into `out`, trim and metal
// solids into `solids` (sub-meshes kKitTrim, kKitMetal).
void addFrontBumper(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v);
void addRearBumper(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v);
void addSideSkirts(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v);
void addWing(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v);
void addExhaust(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v);
void addMiscPart(SurfaceBuilder& out, engine::render::Mesh& solids, const BodySurface& surface, const PartVariant& v);

}  // namespace content::models
