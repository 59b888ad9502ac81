/*
 * Turns a body-kit part variant into a mesh by sending it to the builder of its group. The builder
 * fills two containers, painted shapes in a SurfaceBuilder and trim and metal in a plain mesh,
 * which are merged at the end. Both must have the same sub-mesh layout by then, so that paint,
 * trim, metal and plate keep their numbers.
 */
#include "content/models/body_kit.hpp"

#include "content/models/kit_shapes.hpp"
#include "content/models/surface_builder.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

enum class Group { Front, Rear, Skirt, Wing, Exhaust, Misc, None };

// Has no default case, so a new PartKind must be listed here, or it falls through to None and
// yields an empty mesh.
Group groupOf(PartKind kind) {
    switch (kind) {
        case PartKind::FrontStock:
        case PartKind::FrontLip:
        case PartKind::FrontSplitter:
        case PartKind::FrontCanards:
        case PartKind::FrontRally:
        case PartKind::FrontDrag: return Group::Front;
        case PartKind::RearStock:
        case PartKind::RearDiffuser:
        case PartKind::RearTrack:
        case PartKind::RearValance: return Group::Rear;
        case PartKind::SkirtStock:
        case PartKind::SkirtStreet:
        case PartKind::SkirtWide:
        case PartKind::SkirtBlades: return Group::Skirt;
        case PartKind::WingDucktail:
        case PartKind::WingLip:
        case PartKind::WingSwanNeck:
        case PartKind::WingGT:
        case PartKind::WingRoof:
        case PartKind::WingWicker:
        case PartKind::WingRally: return Group::Wing;
        case PartKind::ExhaustSingle:
        case PartKind::ExhaustTwin:
        case PartKind::ExhaustQuad:
        case PartKind::ExhaustCentre:
        case PartKind::ExhaustSideExit:
        case PartKind::ExhaustSidePipes: return Group::Exhaust;
        case PartKind::MiscTowStrap:
        case PartKind::MiscRoofScoop: return Group::Misc;
        case PartKind::Empty: break;
    }
    return Group::None;
}

}  // namespace

engine::render::Mesh buildPart(const BodySurface& surface, const LiveryLayout& layout, const PartVariant& variant) {
    // Painted shapes go through the surface builder (smoothed, livery UVs);
    // trim and metal solids keep their own normals.
    SurfaceBuilder shells;
    engine::render::Mesh solids;
    // Sized before the builders run, because they add to the trim and metal sub-meshes by index.
    solids.subMeshes.resize(3);
    switch (groupOf(variant.kind)) {
        case Group::Front: addFrontBumper(shells, solids, surface, variant); break;
        case Group::Rear: addRearBumper(shells, solids, surface, variant); break;
        case Group::Skirt: addSideSkirts(shells, solids, surface, variant); break;
        case Group::Wing: addWing(shells, solids, surface, variant); break;
        case Group::Exhaust: addExhaust(shells, solids, surface, variant); break;
        case Group::Misc: addMiscPart(shells, solids, surface, variant); break;
        // This mesh has no sub-meshes at all, unlike the three or four of a real part.
        case Group::None: return {};
    }
    const bool bumper = groupOf(variant.kind) == Group::Front || groupOf(variant.kind) == Group::Rear;
    const std::size_t subMeshes = bumper ? 4 : 3;
    // Bumpers get the fourth sub-mesh, the number plate's, whether or not a builder filled it. For
    // the other groups this cuts the list back to three.
    solids.subMeshes.resize(subMeshes);
    // The same 50 degree crease as the car body's, so painted kit parts shade like the panels
    // beside them.
    engine::render::Mesh mesh = shells.build(50.0f, [&](const glm::vec3& p, const glm::vec3& n) { return layout.uv(p, n); });
    mesh.subMeshes.resize(subMeshes);
    engine::render::merge(mesh, solids);
    return mesh;
}

}  // namespace content::models
