#pragma once
// Every short clip the game plays, with the generator that makes it and that
// generator's version. Bump a recipe's version whenever its output changes,
// so that caches made by an older build regenerate it.

#include <functional>
#include <string>
#include <vector>

#include "content/audio/clip.hpp"

namespace content::audio {

struct ClipRecipe {
    std::string name;  ///< clip name, also the cache file's stem
    int version = 1;   ///< bumped when the generator's output changes
    std::function<Clip()> generate;
};

/// Engine loops, effects and interface sounds: the short clips, kept as WAV.
/// The music is made apart from them (music_library.hpp).
std::vector<ClipRecipe> soundCatalogue();

/// Names of the music tracks in the catalogue, in order (the music player's list).
std::vector<std::string> musicTrackNames();

}  // namespace content::audio
