/*
 * Connects the generated pictures to their two uses: banners loaded through the asset library, and
 * full pictures kept as PNG files for the house adverts. The material loader asks the same library
 * for the texture of the same name, so both loaders have to be registered before a banner material
 * is loaded. Registering and listing draw nothing; a picture is drawn when a loader runs or when
 * an advert's makePicture is called.
 */
#include "content/rewards/advert_assets.hpp"

#include <stdexcept>

#include "content/rewards/advert_art.hpp"
#include "engine/core/log.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/render_error.hpp"

namespace content::rewards {
namespace {

constexpr int kBannerWidth = 512;   // px
constexpr int kBannerHeight = 256;  // px
constexpr int kAdvertWidth = 960;   // px; the overlay shows it over the whole height of the screen
constexpr int kAdvertHeight = 540;

engine::render::Image bannerImage(std::string_view path, std::string_view prefix) {
    try {
        // Only the length of prefix is used, so path must begin with it:
        // "textures/generated/banners/Volt" leaves "Volt".
        return advertPicture(std::string(path.substr(prefix.size())), kBannerWidth, kBannerHeight, true);
    } catch (const std::exception& error) {
        throw engine::AssetError(std::string(path) + ": " + error.what());
    }
}

}  // namespace

void registerBannerAssets(engine::AssetLibrary& assets) {
    assets.addLoader(
        engine::render::TextureAsset::kAssetKind,
        [](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
            return std::make_shared<engine::render::TextureAsset>(
                engine::render::makeTexture(bannerImage(path, kBannerTexturePrefix), engine::render::TextureWrap::Clamp));
        },
        kBannerTexturePrefix);
    assets.addLoader(
        engine::render::MaterialAsset::kAssetKind,
        [&assets](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
            const std::string name(path.substr(std::string_view(kBannerMaterialPrefix).size()));
            auto material = std::make_shared<engine::render::Material>();
            material->name = std::string(path);
            // The static cast holds because the texture loader registered above for this prefix
            // makes a TextureAsset.
            const auto texture = std::static_pointer_cast<engine::render::TextureAsset>(
                assets.load(engine::render::TextureAsset::kAssetKind, kBannerTexturePrefix + name));
            material->mainTexture = texture->texture();
            material->smoothness = 0.45f;
            // Backlit panels: they read in the shade of the buildings too.
            material->emissionColor = glm::vec3(0.18f);
            material->emissionMap = material->mainTexture;
            return std::make_shared<engine::render::MaterialAsset>(material);
        },
        kBannerMaterialPrefix);
}

std::vector<HouseAdvert> houseAdvertsIn(const std::filesystem::path& cacheFolder) {
    std::vector<HouseAdvert> adverts;
    for (const AdvertArt& art : advertArt()) {
        const std::filesystem::path file = cacheFolder / (art.name + ".png");
        HouseAdvert advert;
        advert.headline = art.headline;
        advert.line = art.line;
        advert.picture = file.string();
        // Copies of the file path and the name are captured, since the function runs long after
        // this loop's locals are gone.
        advert.makePicture = [file, name = art.name] {
            std::error_code error;
            // The overload taking an error code does not throw; a check that fails counts as "not
            // there", and the picture is drawn.
            if (std::filesystem::exists(file, error)) return;
            std::filesystem::create_directories(file.parent_path(), error);
            engine::render::savePng(advertPicture(name, kAdvertWidth, kAdvertHeight, false), file);
        };
        adverts.push_back(std::move(advert));
    }
    return adverts;
}

}  // namespace content::rewards
