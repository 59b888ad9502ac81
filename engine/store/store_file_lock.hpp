#pragma once
// Keeps a second running instance of the game away from a store: an
// exclusive advisory lock (flock) on a lock file next to the store, held for
// as long as this object lives. The kernel drops the lock when the process
// dies, however it dies, so a crash never leaves a stale lock behind.

#include <filesystem>

namespace engine {

class StoreFileLock {
public:
    /// Locks `storePath` + ".lock", creating the lock file if needed.
    /// Throws StoreLockedError when another open holds the lock, StoreError
    /// when the lock file cannot be created.
    static StoreFileLock acquire(const std::filesystem::path& storePath);

    StoreFileLock(const StoreFileLock&) = delete;
    StoreFileLock& operator=(const StoreFileLock&) = delete;
    StoreFileLock(StoreFileLock&& other) noexcept;
    StoreFileLock& operator=(StoreFileLock&& other) noexcept;
    ~StoreFileLock();

private:
    explicit StoreFileLock(int fd) : m_fd(fd) {}

    int m_fd = -1;  // the open lock file; closing it releases the lock
};

}  // namespace engine
