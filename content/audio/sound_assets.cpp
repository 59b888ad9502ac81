/*
 * Connects the generated sounds to the engine's asset library. One registered loader strips the
 * folder from an asset path, asks the music library for the name first, and otherwise searches the
 * catalogue of short clips and loads the match through the cache. The list of music paths uses the
 * same folder, so its entries can be given straight to that loader.
 */
#include "content/audio/sound_assets.hpp"

#include <fmt/format.h>

#include "content/audio/clip_cache.hpp"
#include "content/audio/music_library.hpp"
#include "content/audio/sound_catalogue.hpp"
#include "engine/audio/audio_clip.hpp"

namespace content::audio {
namespace {

constexpr std::string_view kFolder = "audio/";

}  // namespace

void registerSoundAssets(engine::AssetLibrary& assets, const std::filesystem::path& cacheDir, MusicMaking making) {
    // The loader's capture shares ownership of the library, so it outlives this function. Without
    // background making it gets 0 workers.
    auto music = std::make_shared<MusicLibrary>(cacheDir, making == MusicMaking::InBackground ? defaultMusicWorkers() : 0);
    assets.addLoader(engine::audio::AudioClip::kAssetKind,
                     [cacheDir, music](const std::filesystem::path&, std::string_view path) -> std::shared_ptr<engine::Asset> {
                         if (!path.starts_with(kFolder))
                             throw engine::AssetError(fmt::format("sound '{}': sounds live under '{}'", path, kFolder));
                         const std::string_view name = path.substr(kFolder.size());
                         // A null result means that the name is no music track, and the search
                         // goes on in the catalogue.
                         if (auto track = music->clip(name)) return track;
                         for (const ClipRecipe& recipe : soundCatalogue()) {
                             if (recipe.name != name) continue;
                             // Turns a failure to read or generate the clip into an AssetError
                             // that names the asset.
                             try {
                                 Clip clip = loadClip(cacheDir, recipe);
                                 return std::make_shared<engine::audio::AudioClip>(
                                     std::move(clip.name), std::move(clip.samples), clip.channels, clip.sampleRate);
                             } catch (const std::exception& e) {
                                 throw engine::AssetError(fmt::format("sound '{}': {}", path, e.what()));
                             }
                         }
                         throw engine::AssetError(fmt::format("sound '{}': no generated clip has that name", path));
                     });
}

std::vector<std::string> musicTrackAssetPaths() {
    std::vector<std::string> paths;
    for (const std::string& name : musicTrackNames()) paths.push_back(std::string(kFolder) + name);
    return paths;
}

}  // namespace content::audio
