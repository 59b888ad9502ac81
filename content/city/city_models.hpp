#pragma once
// The city's meshes, built from its plan. A model's sub-mesh i is drawn with
// materials[i]; the scene's renderers list the same materials in the same
// order (modelMaterials gives the list without building the mesh).
//
// Placed models (blocks, roads, markings, skyline) are in world space and
// stand at the origin of their object; props (street light, tree,
// guardrail) are in their own axes with the base at the origin.

#include <string>
#include <vector>

#include "content/city/city_materials.hpp"
#include "content/city/city_plan.hpp"
#include "engine/render/mesh.hpp"

namespace content::city {

struct CityModel {
    engine::render::Mesh mesh;
    std::vector<CityMaterial> materials;  ///< one per sub-mesh, none of them empty
};

/// Road-level asphalt: the streets, the lot (a shade lighter) and the apron
/// beyond the city out to the horizon.
CityModel buildGround(const CityPlan& plan);
/// Paint on the streets and the lot, just above the asphalt.
CityModel buildMarkings(const CityPlan& plan);
/// One block: kerbs, pavement, lawns, and its buildings with their roofs.
CityModel buildBlock(const CityPlan& plan, const CityBlock& block);
std::vector<CityMaterial> blockMaterials(const CityBlock& block);
/// The far towers.
CityModel buildSkyline(const CityPlan& plan);
std::vector<CityMaterial> skylineMaterials(const CityPlan& plan);

/// 8 m pole, arm over the road along +Z: [Metal, Lamp].
CityModel buildStreetLight();
/// Trees 0..kTreeVariants-1: [Bark, Leaves].
CityModel buildTree(int variant);
/// A 4 m W-beam guardrail section running along X, its face towards +Z
/// (posts behind it): [Metal].
CityModel buildGuardrail();
/// An advert billboard: two posts and a framed panel whose face (+Z) is
/// kBillboardFace, centred kBillboardFaceHeight above the base: [Metal].
CityModel buildBillboard();
/// The billboard's picture: a kBillboardFace rectangle facing +Z, u running
/// to the viewer's right, at the origin: [Metal] (the scene gives it a banner).
CityModel buildBillboardFace();
/// A twin-engined airliner, nose along +Z, 36 m long: [Metal, Lamp].
CityModel buildAirliner();
inline constexpr glm::vec2 kBillboardFace{8.0f, 4.0f};  ///< m, width and height
inline constexpr float kBillboardFaceHeight = 5.4f;     ///< m from the base to the face's centre
inline constexpr float kBillboardFaceOut = 0.16f;       ///< m the face stands in front of the posts' line

/// A flat square of concrete pad, `size` m a side, at y = 0: [ProvingGround].
CityModel buildProvingGround(float size);

}  // namespace content::city
