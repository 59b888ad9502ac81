/*
 * Supplies the garage's template, meshes and textures to the asset library from code.
 * registerGarageAssets() adds one loader per asset kind, each under its own path prefix; a loader
 * builds what the path names or throws AssetError. Texture paths go through picture(), which
 * chooses between engine pictures and track maps by the start of the name.
 */
#include "content/garage/garage_assets.hpp"

#include <charconv>

#include <fmt/format.h>

#include "content/garage/garage_pictures.hpp"
#include "content/garage/garage_template.hpp"
#include "content/garage/showroom_models.hpp"
#include "engine/render/components/render_assets.hpp"

namespace content::garage {
namespace {

constexpr std::string_view kTemplates = "garage/";
constexpr std::string_view kModels = "models/garage/";
constexpr std::string_view kTextures = "textures/garage/";
constexpr std::string_view kEnginePicture = "engine_";
constexpr std::string_view kTrackMaps = "tracks/";

// The whole text has to be the number: empty text, "12a" and values too large for int give
// nullopt. A minus sign is accepted, so callers check the range themselves.
std::optional<int> wholeNumber(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

engine::render::Image picture(engine::AssetLibrary& assets, const std::filesystem::path& contentDir, std::string_view path) {
    const std::string_view name = path.substr(kTextures.size());
    if (name.starts_with(kEnginePicture)) {
        const std::optional<int> slot = wholeNumber(name.substr(kEnginePicture.size()));
        // A malformed or out-of-range slot falls through to the error at the end.
        if (slot && *slot >= 0 && *slot < kEngineSlots) return enginePicture(*slot);
    }
    if (name.starts_with(kTrackMaps)) {
        // "tracks/<index>/<scene>": the index keeps two entries on one level apart.
        const std::string_view rest = name.substr(kTrackMaps.size());
        // For "tracks/2/City1" the rest is "2/City1", the scene "City1" and the file
        // scenes/City1.json. The index must be a number but does not affect the map; a further
        // slash in the scene name is refused.
        const std::size_t slash = rest.find('/');
        const std::string_view scene = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (!scene.empty() && wholeNumber(rest.substr(0, slash)) && scene.find('/') == std::string_view::npos) {
            return trackMap(assets, contentDir / "scenes" / (std::string(scene) + ".json"));
        }
    }
    throw engine::AssetError(fmt::format("texture '{}': the garage has no such picture", path));
}

}  // namespace

void registerGarageAssets(engine::AssetLibrary& assets) {
    assets.addLoader(
        engine::ObjectTemplate::kAssetKind,
        [](const std::filesystem::path& contentDir, std::string_view path) -> std::shared_ptr<engine::Asset> {
            if (path != "garage/Garage") throw engine::AssetError(fmt::format("template '{}': no such garage template", path));
            const std::filesystem::path file = contentDir / "garage" / "garage.json";
            return std::make_shared<engine::ObjectTemplate>("Garage", file.string(), garageTemplate(readGarageSettings(file)));
        },
        std::string(kTemplates));
    assets.addLoader(
        engine::render::MeshAsset::kAssetKind,
        [](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
            std::optional<engine::render::Mesh> mesh = showroomMesh(path.substr(kModels.size()));
            if (!mesh) throw engine::AssetError(fmt::format("mesh '{}': the showroom has no such model", path));
            return engine::render::makeMeshAsset(path, std::move(*mesh));
        },
        std::string(kModels));
    // The loader keeps a reference to `assets` for the track maps, so the library must stay alive
    // and in place for as long as the loader can run.
    assets.addLoader(
        engine::render::TextureAsset::kAssetKind,
        [&assets](const std::filesystem::path& contentDir, std::string_view path) -> std::shared_ptr<engine::Asset> {
            // Clamping keeps filtering at a picture's border from blending in its opposite edge.
            auto texture = engine::render::makeTexture(picture(assets, contentDir, path), engine::render::TextureWrap::Clamp);
            return std::make_shared<engine::render::TextureAsset>(std::move(texture));
        },
        std::string(kTextures));
}

}  // namespace content::garage
