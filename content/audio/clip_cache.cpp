/*
 * Keeps generated sound clips as WAV files whose names carry their versions, so a version change
 * makes the lookup miss and the clip is made again. ensureClips fills the folder in parallel,
 * generateAll adds the music tracks to that, and loadClip returns a single clip, making it if
 * needed. New files are written under a temporary name and then renamed.
 */
#include "content/audio/clip_cache.hpp"

#include <future>
#include <system_error>

#include <fmt/format.h>

#include "content/audio/cache_files.hpp"
#include "content/audio/music_library.hpp"
#include "content/audio/wav_file.hpp"
#include "engine/core/log.hpp"

namespace content::audio {
namespace {

namespace fs = std::filesystem;

// Tests just that the file exists and that readWavInfo accepts it; the version check is already in
// the file name.
bool isCurrent(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    try {
        readWavInfo(file);
        return true;
    } catch (const WavError& e) {
        engine::log::warning("sound cache: regenerating broken file: {}", e.what());
        return false;
    }
}

void writeAtomically(const fs::path& file, Clip clip) {
    const fs::path temporary = partFileFor(file);
    writeWav(temporary, clip);
    // Both names are in the same folder, so the rename replaces a broken file in one step.
    fs::rename(temporary, file);
}

void removeStaleVersions(const fs::path& cacheDir, const ClipRecipe& recipe) {
    removeOtherVersions(cacheDir, recipe.name, cacheFileName(recipe));
}

Clip generateNamed(const ClipRecipe& recipe) {
    Clip clip = recipe.generate();
    clip.name = recipe.name;
    return clip;
}

}  // namespace

// With shared version 3 and recipe version 2, "horn" becomes "horn.v3-2.wav"; raising either
// number retires the old file.
std::string cacheFileName(const ClipRecipe& recipe) {
    return fmt::format("{}.v{}-{}.wav", recipe.name, kSharedGeneratorVersion, recipe.version);
}

CacheReport ensureClips(const fs::path& cacheDir, const std::vector<ClipRecipe>& recipes) {
    fs::create_directories(cacheDir);
    CacheReport report;
    std::vector<std::pair<const ClipRecipe*, std::future<void>>> jobs;
    for (const ClipRecipe& recipe : recipes) {
        const fs::path file = cacheDir / cacheFileName(recipe);
        if (isCurrent(file)) {
            report.reused.push_back(recipe.name);
            continue;
        }
        removeStaleVersions(cacheDir, recipe);
        // The recipe is captured by reference, so the caller's vector must outlive the job, while
        // the path is a loop local and is copied. If get() below throws, destroying the other
        // futures still waits for their jobs.
        jobs.emplace_back(&recipe, std::async(std::launch::async, [&recipe, file] {
                              writeAtomically(file, generateNamed(recipe));
                          }));
    }
    for (auto& [recipe, job] : jobs) {
        // Rethrows what the job threw. Waiting in recipe order keeps the report in that order,
        // whichever job finishes first.
        job.get();
        report.generated.push_back(recipe->name);
    }
    if (!report.generated.empty())
        engine::log::info("sound cache: generated {} clip(s) into {}", report.generated.size(), cacheDir.string());
    return report;
}

CacheReport generateAll(const fs::path& cacheDir) {
    CacheReport report = ensureClips(cacheDir, soundCatalogue());
    MusicLibrary music(cacheDir, defaultMusicWorkers());
    const CacheReport tracks = music.makeAll();
    report.generated.insert(report.generated.end(), tracks.generated.begin(), tracks.generated.end());
    report.reused.insert(report.reused.end(), tracks.reused.begin(), tracks.reused.end());
    return report;
}

Clip loadClip(const fs::path& cacheDir, const ClipRecipe& recipe) {
    const fs::path file = cacheDir / cacheFileName(recipe);
    if (isCurrent(file)) {
        // readWav can still fail on a file that isCurrent accepted; the clip is then generated
        // below.
        try {
            Clip clip = readWav(file);
            clip.name = recipe.name;
            return clip;
        } catch (const WavError& e) {
            engine::log::warning("sound cache: regenerating unreadable file: {}", e.what());
        }
    }
    fs::create_directories(cacheDir);
    removeStaleVersions(cacheDir, recipe);
    Clip clip = generateNamed(recipe);
    // Passes a copy, so the samples are still here to return.
    writeAtomically(file, clip);
    return clip;
}

}  // namespace content::audio
