/*
 * Keeps generated sounds as WAV files whose names carry their version, so finding a readable file
 * under the expected name is enough to know it is current. ensureClips() fills a folder with one
 * parallel job per clip that needs work, while loadClip() fetches a single clip and regenerates it
 * on the spot if needed. Both check first, then delete old versions, generate, and write through a
 * temporary file that is renamed into place.
 */
#include "content/audio/clip_cache.hpp"

#include <unistd.h>

#include <future>
#include <system_error>

#include <fmt/format.h>

#include "content/audio/wav_file.hpp"
#include "engine/core/log.hpp"

namespace content::audio {
namespace {

namespace fs = std::filesystem;

bool isCurrent(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    try {
        // Called just for its exception. The samples may still prove unreadable later, which is
        // why loadClip() catches WavError again around readWav().
        readWavInfo(file);
        return true;
    } catch (const WavError& e) {
        engine::log::warning("sound cache: regenerating broken file: {}", e.what());
        return false;
    }
}

/// Writes next to the final name, then renames: an interrupted run never
/// leaves a half-written file under the real name, and two games filling the
/// same cache at once (parallel test runs) never write into one file.
void writeAtomically(const fs::path& file, Clip clip) {
    // The process id separates processes, not threads, so recipes handled in one ensureClips()
    // call need different file names.
    const fs::path temporary = fs::path(file).concat(".part-" + std::to_string(::getpid()));
    writeWav(temporary, clip);
    fs::rename(temporary, file);
}

/// Deletes files of the same clip with another version stamp.
void removeStaleVersions(const fs::path& cacheDir, const ClipRecipe& recipe) {
    // The ".v" keeps clips with a common beginning apart: "Engine.v" does not match
    // "Engine_V8.v1-2.wav".
    const std::string prefix = recipe.name + ".v";
    const std::string current = cacheFileName(recipe);
    std::error_code ec;
    // With an error code, a folder that cannot be opened yields an empty loop instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(cacheDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != current && name.starts_with(prefix) && name.ends_with(".wav")) {
            fs::remove(entry.path(), ec);
            if (ec) engine::log::warning("sound cache: cannot remove stale {}: {}", entry.path().string(), ec.message());
        }
    }
}

Clip generateNamed(const ClipRecipe& recipe) {
    Clip clip = recipe.generate();
    clip.name = recipe.name;
    return clip;
}

}  // namespace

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
        // The path is captured by copy because it dies with this pass; the recipe is captured by
        // reference and belongs to the caller's vector, which outlives the jobs.
        jobs.emplace_back(&recipe, std::async(std::launch::async, [&recipe, file] {
                              writeAtomically(file, generateNamed(recipe));
                          }));
    }
    for (auto& [recipe, job] : jobs) {
        // Waits for the job and rethrows what it threw. The remaining futures come from
        // std::async, so their destructors still wait for their jobs before the exception leaves
        // this function.
        job.get();
        report.generated.push_back(recipe->name);
    }
    if (!report.generated.empty())
        engine::log::info("sound cache: generated {} clip(s) into {}", report.generated.size(), cacheDir.string());
    return report;
}

CacheReport generateAll(const fs::path& cacheDir) { return ensureClips(cacheDir, soundCatalogue()); }

Clip loadClip(const fs::path& cacheDir, const ClipRecipe& recipe) {
    const fs::path file = cacheDir / cacheFileName(recipe);
    if (isCurrent(file)) {
        try {
            Clip clip = readWav(file);
            // The recipe's name wins over whatever the file reader put there, as in
            // generateNamed().
            clip.name = recipe.name;
            return clip;
        } catch (const WavError& e) {
            engine::log::warning("sound cache: regenerating unreadable file: {}", e.what());
        }
    }
    fs::create_directories(cacheDir);
    removeStaleVersions(cacheDir, recipe);
    Clip clip = generateNamed(recipe);
    // Hands over a copy, since the clip itself is returned without reading the file back.
    writeAtomically(file, clip);
    return clip;
}

}  // namespace content::audio
