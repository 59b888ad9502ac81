/*
 * Takes an exclusive lock on a file beside the store and ties it to an object's lifetime.
 * acquire() opens the lock file, tries the lock once without waiting, and either hands the
 * descriptor to a StoreFileLock or closes it and throws. From then on the descriptor is the only
 * state: a move passes it on and leaves -1 behind, so exactly one object closes it.
 */
#include "engine/store/store_file_lock.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/store/store_errors.hpp"

namespace engine {

StoreFileLock StoreFileLock::acquire(const std::filesystem::path& storePath) {
    std::filesystem::path lockPath = storePath;
    // Extends the file name itself, where /= would add a path component: "a.db" becomes
    // "a.db.lock".
    lockPath += ".lock";
    // The lock file is never deleted: unlinking it while another process
    // waits on it would let two processes hold "the" lock on different files.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw StoreError(fmt::format("cannot create the lock file {} of the saved player state: {}", lockPath,
                                     std::strerror(errno)));
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // close() may overwrite errno, so it is saved before the branches below read it.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            throw StoreLockedError(fmt::format(
                "the saved player state {} is in use: another Countersteer is running (lock file {})", storePath,
                lockPath));
        }
        throw StoreError(fmt::format("cannot lock {} for the saved player state: {}", lockPath, std::strerror(error)));
    }
    return StoreFileLock(fd);
}

StoreFileLock::StoreFileLock(StoreFileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

StoreFileLock& StoreFileLock::operator=(StoreFileLock&& other) noexcept {
    if (this != &other) {
        // Gives up the lock held so far before taking over the other one.
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

StoreFileLock::~StoreFileLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace engine
