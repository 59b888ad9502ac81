#pragma once
// The store file on disk: one SQLite database in WAL mode, locked against a
// second running instance for as long as this object lives. It only loads
// every value at open and writes batches; PrefsStore keeps the values in
// memory and decides what to write.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/prefs_value.hpp"
#include "engine/store/sqlite_connection.hpp"
#include "engine/store/store_file_lock.hpp"

namespace engine {

/// What a committed batch survives. Both keep the file consistent: a crash or
/// power cut never leaves half a batch behind.
enum class Durability {
    /// synchronous = NORMAL: a batch is safe from the moment commit returns if
    /// the process dies (crash, SIGKILL, the platform killing the app); a
    /// power cut or kernel crash may lose the last batches before a checkpoint.
    ProcessCrash,
    /// synchronous = FULL: every commit waits for the disk (fsync), so a batch
    /// also survives a power cut.
    PowerLoss,
};

class PrefsDatabase {
public:
    using Row = std::pair<std::string, PrefsValue>;

    struct Opened {
        std::unique_ptr<PrefsDatabase> database;
        std::vector<Row> rows;  // every stored key with its value
    };

    /// Locks and opens the store at `path`, creating its folder and file if
    /// needed, and reads every value. A file that is not a valid store
    /// (not a database, damaged, foreign layout, newer format version) is moved
    /// aside with its companions, an error naming both paths is logged, and a
    /// fresh store is created in its place. Rows that break the format are
    /// skipped with an error naming the file and the key.
    /// Throws StoreLockedError when another process holds the store and
    /// StoreError when the machine refuses the file.
    static Opened open(const std::filesystem::path& path, Durability durability);

    /// One transaction. Destroying a batch that was not committed rolls it back.
    class Batch {
    public:
        /// Stores `value` under `key`, replacing whatever kind was there.
        /// Throws StoreError; the batch must then be dropped.
        void put(std::string_view key, const PrefsValue& value);
        /// Throws StoreError, after which nothing of the batch is stored.
        void commit();

    private:
        friend class PrefsDatabase;
        explicit Batch(PrefsDatabase& owner);

        PrefsDatabase& m_owner;
        sqlite::Transaction m_transaction;
    };

    Batch beginBatch() { return Batch(*this); }

    const std::filesystem::path& path() const { return m_path; }

private:
    PrefsDatabase(std::filesystem::path path, StoreFileLock lock, sqlite::Connection db);

    std::filesystem::path m_path;
    // Declared before the connection so that the lock is released only after
    // the connection has closed (and checkpointed) the file.
    StoreFileLock m_lock;
    sqlite::Connection m_db;
    sqlite::Statement m_upsert;
};

}  // namespace engine
