// The city's generated assets: every model a scene names loads and draws
// with as many materials as its renderer lists; bad names are refused with
// the path in the message.
#include <gtest/gtest.h>

#include "content/city/city_assets.hpp"
#include "content/city/city_models.hpp"
#include "engine/render/components/render_assets.hpp"
#include "tests/content/city/city_engine_fixture.hpp"

namespace content::city {
namespace {

// Asset library with only the render and city loaders registered. Its root folder is a path that
// should not exist, so whatever loads has to be generated rather than read from content files.
class CityAssets : public ::testing::Test {
protected:
    CityAssets() : assets("/nonexistent") {
        engine::render::registerRenderAssets(assets);
        registerCityModels(assets);
    }
    std::shared_ptr<engine::render::MeshAsset> mesh(const std::string& path) {
        // The cast gives null if the library returns another asset type, which callers must check
        // before using the mesh.
        return std::dynamic_pointer_cast<engine::render::MeshAsset>(assets.load("mesh", path));
    }
    engine::AssetLibrary assets;
};

TEST_F(CityAssets, CityModelsHaveOneSubMeshPerListedMaterial) {
    const CityPlan& plan = test::city1Plan();
    // The block and skyline lists are computed from the plan, because their materials depend on
    // what was generated; the others are fixed. Block_0 must correspond to plan.blocks[0].
    const std::pair<std::string, std::vector<CityMaterial>> models[] = {
        {"models/city/City1/Block_0", blockMaterials(plan.blocks[0])},
        {"models/city/City1/Skyline", skylineMaterials(plan)},
        {"models/city/City1/Markings", {CityMaterial::PaintWhite, CityMaterial::PaintYellow}},
        {"models/city/StreetLight", {CityMaterial::Metal, CityMaterial::Lamp}},
        {"models/city/Tree_2", {CityMaterial::Bark, CityMaterial::Leaves}},
        {"models/city/Guardrail", {CityMaterial::Metal}},
        {"models/city/ProvingGround", {CityMaterial::ProvingGround}},
    };
    for (const auto& [path, materials] : models) {
        const auto asset = mesh(path);
        ASSERT_NE(asset, nullptr) << path;
        // Only the number of submeshes is compared, so a wrong material order would not show here.
        EXPECT_EQ(asset->mesh()->subMeshes.size(), materials.size()) << path;
    }
}

TEST_F(CityAssets, MaterialsCarryTheirGeneratedTextures) {
    const auto facade = std::dynamic_pointer_cast<engine::render::MaterialAsset>(
        assets.load("material", "materials/city/FacadeBrick"));
    // These checks are fatal because the lines after them dereference the pointers.
    ASSERT_NE(facade, nullptr);
    ASSERT_NE(facade->material()->mainTexture, nullptr);
    ASSERT_NE(facade->material()->emissionMap, nullptr) << "lit windows";
    const auto metal = std::dynamic_pointer_cast<engine::render::MaterialAsset>(assets.load("material", "materials/city/Metal"));
    EXPECT_GT(metal->material()->metallic, 0.5f);
}

TEST_F(CityAssets, UnknownNamesAreRefusedNamingThePath) {
    // Covers an unknown city, a block index beyond the plan, an index that is not a number, and
    // unknown model and material names. Metal is a valid material, as the test above shows, but is
    // refused as a texture.
    for (const auto& [kind, path] : std::vector<std::pair<std::string, std::string>>{
             {"mesh", "models/city/City9/Ground"},
             {"mesh", "models/city/City1/Block_100000"},
             {"mesh", "models/city/City1/Block_x"},
             {"mesh", "models/city/Lamppost"},
             {"material", "materials/city/Chrome"},
             {"texture", "textures/city/Metal"},
             {"texture", "textures/city/Asphalt_Lit"},
         }) {
        try {
            assets.load(kind, path);
            ADD_FAILURE() << path << " loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace content::city
