/*
 * Connects generated car meshes and textures to the asset library, with one loader per path
 * prefix. Mesh paths go to a shared store that builds a whole set, a car's own or the common one,
 * when the first of its meshes is asked for, and then moves them out one at a time. Textures keep
 * no state, so each load draws its image anew. In both, a path that matches nothing ends in an
 * AssetError.
 */
#include "content/models/car_model_assets.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "content/models/car_design.hpp"
#include "content/models/car_liveries.hpp"
#include "content/models/car_model_set.hpp"
#include "engine/render/components/render_assets.hpp"

namespace content::models {
namespace {

/// Generated meshes not yet handed out, per car and shared.
class MeshStore {
public:
    std::shared_ptr<engine::Asset> load(std::string_view path) {
        const std::string_view key = path.substr(std::string_view(kCarModelsPrefix).size());
        const std::size_t slash = key.find('/');
        const std::string first(key.substr(0, slash));
        // Held while meshes are generated too, so two threads asking for parts of one car cannot
        // build it twice; other mesh loads wait meanwhile.
        std::lock_guard lock(m_mutex);
        std::map<std::string, engine::render::Mesh>* meshes = nullptr;
        std::string part;
        // A car's part needs both a known car and a slash. Any other key is looked up whole among
        // the shared meshes, which is how a rims/ key gets there despite its slash.
        if (const CarDesign* design = findCarDesign(first); design && slash != std::string_view::npos) {
            auto [it, made] = m_cars.try_emplace(first);
            if (made) it->second = buildCarModels(*design).meshes;
            meshes = &it->second;
            part = std::string(key.substr(slash + 1));
        } else {
            if (!m_shared) m_shared = buildSharedModels();
            meshes = &*m_shared;
            part = std::string(key);
        }
        auto found = meshes->find(part);
        if (found == meshes->end()) {
            throw engine::AssetError(fmt::format("mesh {}: no generated car model has that name", path));
        }
        // The entry goes with its mesh, so the store yields each path's mesh once; asking for it
        // again throws above.
        engine::render::Mesh mesh = std::move(found->second);
        meshes->erase(found);
        return engine::render::makeMeshAsset(path, std::move(mesh));
    }

private:
    std::mutex m_mutex;
    std::map<std::string, std::map<std::string, engine::render::Mesh>> m_cars;
    // No value means not built yet; a map emptied by handing out still counts as built, so nothing
    // is generated again.
    std::optional<std::map<std::string, engine::render::Mesh>> m_shared;
};

std::shared_ptr<engine::Asset> loadTexture(std::string_view path) {
    const std::string_view key = path.substr(std::string_view(kCarTexturesPrefix).size());
    const auto texture = [](engine::render::Image image) {
        return std::make_shared<engine::render::TextureAsset>(
            engine::render::makeTexture(std::move(image), engine::render::TextureWrap::Clamp));
    };
    if (key == "shadow") return texture(shadowImage());
    if (key == "headlight_beam") return texture(beamImage());
    if (key == "plate") return texture(plateImage());
    const std::size_t slash = key.find('/');
    constexpr std::string_view kLivery = "livery";
    if (slash != std::string_view::npos && key.substr(slash + 1).starts_with(kLivery)) {
        const CarDesign* design = findCarDesign(std::string(key.substr(0, slash)));
        const std::string_view digits = key.substr(slash + 1 + kLivery.size());
        int number = 0;
        for (const char c : digits) number = (c >= '0' && c <= '9' && number < 1000) ? number * 10 + (c - '0') : -1;
        // Liveries count from 1: for a design with three, 3 passes while 0 and 4 end in the error
        // below.
        if (design && !digits.empty() && number >= 1 && static_cast<std::size_t>(number) <= design->liveries.size()) {
            return texture(liveryImage(*design, number));
        }
    }
    throw engine::AssetError(fmt::format("texture {}: no generated car texture has that name", path));
}

}  // namespace

void registerCarModels(engine::AssetLibrary& assets) {
    // The loader's lambda shares ownership, which keeps the store and its half-emptied maps alive
    // between loads.
    auto store = std::make_shared<MeshStore>();
    assets.addLoader(
        engine::render::MeshAsset::kAssetKind,
        [store](const std::filesystem::path&, std::string_view path) { return store->load(path); }, kCarModelsPrefix);
    assets.addLoader(
        engine::render::TextureAsset::kAssetKind,
        [](const std::filesystem::path&, std::string_view path) { return loadTexture(path); }, kCarTexturesPrefix);
}

}  // namespace content::models
