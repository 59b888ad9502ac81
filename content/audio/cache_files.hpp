#pragma once
// File naming shared by the sound cache's WAV clips and its Ogg Vorbis music.

#include <filesystem>
#include <string>

namespace content::audio {

/// Deletes the files of clip `name` in `cacheDir` ("<name>.v….wav" or
/// ".ogg") other than `current`; a file that cannot be removed is logged.
void removeOtherVersions(const std::filesystem::path& cacheDir, const std::string& name, const std::string& current);

/// Where to write `file` before renaming it into place: an interrupted run
/// never leaves a half-written file under the real name, and two games
/// filling one cache at once (parallel test runs) never write into one file.
std::filesystem::path partFileFor(const std::filesystem::path& file);

}  // namespace content::audio
