#pragma once
// Keeps a store file that could not be read: it is renamed, never deleted,
// so the player's data can still be recovered by hand.

#include <chrono>
#include <filesystem>

namespace engine {

/// Renames `storePath` to "<name>.broken-YYYYMMDD-HHMMSS" (local time of
/// `now`) in the same folder, and its SQLite companions "<name>-wal" and
/// "<name>-shm" to the new name plus "-wal" and "-shm", where SQLite would
/// look for them when the moved file is opened. If a file of that name exists
/// already, "-2", "-3", ... is appended: nothing is ever overwritten.
/// Returns the new path of the main file. Throws StoreError naming both paths
/// when a rename fails.
std::filesystem::path moveBrokenStoreAside(const std::filesystem::path& storePath,
                                           std::chrono::system_clock::time_point now);

}  // namespace engine
