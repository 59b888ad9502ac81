#pragma once
// Makes the generated clips available as "sound" assets: "audio/<clip name>"
// ("audio/Engine_V8", "audio/Neon Overpass") loads the clip from the sound
// cache, generating it first when needed. Music tracks load at once as clips
// whose samples are made in the background (music_library.hpp).

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"

namespace content::audio {

enum class MusicMaking {
    InBackground,  ///< tracks are read or rendered on worker threads once one is wanted
    Never,         ///< tracks keep their length but get no samples: for runs nobody hears
};

/// Registers the "sound" asset loader; clips are cached in `cacheDir`.
/// Loading a name that is not in the catalogue throws engine::AssetError.
void registerSoundAssets(engine::AssetLibrary& assets, const std::filesystem::path& cacheDir,
                         MusicMaking music = MusicMaking::InBackground);

/// Asset paths of the music tracks, in catalogue order (the music player's list).
std::vector<std::string> musicTrackAssetPaths();

}  // namespace content::audio
