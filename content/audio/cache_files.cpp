/*
 * Clears a clip's outdated files from the cache folder and names the temporary file that a new one
 * is written to.
 */
#include "content/audio/cache_files.hpp"

#include <unistd.h>

#include <system_error>

#include "engine/core/log.hpp"

namespace content::audio {

namespace fs = std::filesystem;

void removeOtherVersions(const fs::path& cacheDir, const std::string& name, const std::string& current) {
    const std::string prefix = name + ".v";
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(cacheDir, ec)) {
        const std::string file = entry.path().filename().string();
        // The prefix ends in ".v", so clip "horn" leaves "hornLoud.v1-1.wav" alone. Names ending
        // in ".part-123" fail the extension test, so another process's unfinished file stays.
        if (file == current || !file.starts_with(prefix) || !(file.ends_with(".wav") || file.ends_with(".ogg"))) continue;
        fs::remove(entry.path(), ec);
        if (ec) engine::log::warning("sound cache: cannot remove stale {}: {}", entry.path().string(), ec.message());
    }
}

fs::path partFileFor(const fs::path& file) { return fs::path(file).concat(".part-" + std::to_string(::getpid())); }

}  // namespace content::audio
