/*
 * Renames a database file and its companions to an unused timestamped name. The whole name is
 * settled before the first rename, because a POSIX rename silently replaces an existing target.
 * The main file goes first, then each companion that exists.
 */
#include "engine/store/broken_store_file.hpp"

#include <array>
#include <ctime>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/store/store_errors.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite's write-ahead log and shared-memory index live beside the database
// under these suffixes. The log may hold committed pages the main file lacks.
constexpr std::array<std::string_view, 2> kCompanionSuffixes = {"-wal", "-shm"};

std::string timestamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 print as 202403.
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    // Appends without a separator, unlike /=, so the result stays in the same folder.
    result += suffix;
    return result;
}

bool anyExists(const fs::path& path) {
    std::error_code ignored;
    // symlink_status doesn't follow links, so a dangling link also counts as taken.
    if (fs::exists(fs::symlink_status(path, ignored))) return true;
    for (std::string_view suffix : kCompanionSuffixes) {
        if (fs::exists(fs::symlink_status(withSuffix(path, suffix), ignored))) return true;
    }
    return false;
}

void moveIfPresent(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // A missing file is no error; companions need not exist.
    if (!fs::exists(fs::symlink_status(from, error))) return;
    fs::rename(from, to, error);
    if (error) {
        throw StoreError(fmt::format("cannot move the broken saved player state {} aside to {}: {}", from, to,
                                     error.message()));
    }
}

}  // namespace

fs::path moveBrokenStoreAside(const fs::path& storePath, std::chrono::system_clock::time_point now) {
    const fs::path base = withSuffix(storePath, ".broken-" + timestamp(now));
    fs::path target = base;
    // Each candidate starts again from base, so a second clash gives "-3", not "-2-3".
    for (int attempt = 2; anyExists(target); ++attempt) target = withSuffix(base, fmt::format("-{}", attempt));

    moveIfPresent(storePath, target);
    for (std::string_view suffix : kCompanionSuffixes) {
        moveIfPresent(withSuffix(storePath, suffix), withSuffix(target, suffix));
    }
    return target;
}

}  // namespace engine
