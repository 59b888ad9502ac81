#pragma once
// The sound cache: each short clip is generated once into a WAV file in a
// cache folder and read from there on later runs (the music is kept there
// too, compressed: music_library.hpp). A file's name carries its clip
// name and a version stamp ("Engine_V8.v1-2.wav": shared version 1, recipe
// version 2), so a changed generator writes a new file and the stale one is
// removed.

#include <filesystem>
#include <string>
#include <vector>

#include "content/audio/clip.hpp"
#include "content/audio/sound_catalogue.hpp"

namespace content::audio {

/// Bumped when code every generator shares changes (filters, quantisation,
/// file layout), so that every clip regenerates.
inline constexpr int kSharedGeneratorVersion = 1;

struct CacheReport {
    std::vector<std::string> generated;  ///< clips written by this call
    std::vector<std::string> reused;     ///< clips whose current file was already there
};

/// "<name>.v<shared>-<recipe version>.wav".
std::string cacheFileName(const ClipRecipe& recipe);

/// Makes sure every recipe has a current, readable file in `cacheDir`
/// (created if missing). Missing, stale and broken files are regenerated, in
/// parallel; older versions of the same clip are deleted. Throws
/// std::filesystem::filesystem_error or WavError if the folder cannot be written.
CacheReport ensureClips(const std::filesystem::path& cacheDir, const std::vector<ClipRecipe>& recipes);

/// ensureClips for the whole catalogue, and every music track made (blocking).
CacheReport generateAll(const std::filesystem::path& cacheDir);

/// The clip from the cache, generated first if its file is missing, stale or broken.
Clip loadClip(const std::filesystem::path& cacheDir, const ClipRecipe& recipe);

}  // namespace content::audio
