#pragma once
// The saved player state: a persistent map from case-sensitive keys to 32-bit
// integers, 32-bit floats and strings. Everything the player owns or has set
// up lives here; there is no other save file.
//
// Reads are served from memory and see every set at once. Sets are written to
// disk by commit(), which the engine calls once per frame, on scene load and
// at exit; a crash loses at most the sets since the last commit, and never
// leaves the file half-written. Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/store/prefs_value.hpp"
#include "engine/store/store_errors.hpp"

namespace engine {

class PrefsDatabase;

class PrefsStore {
public:
    /// Opens the store at `path`, creating it (and its folder) if absent. A
    /// file that is not a valid store is never wiped: it is moved aside under
    /// a timestamped name, an error is logged and a fresh store starts.
    /// Throws StoreLockedError when another running process holds the store,
    /// StoreError when the machine refuses the file (permissions, I/O).
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& path);
    /// A store that keeps nothing after it is destroyed, for tests and
    /// headless runs.
    static std::unique_ptr<PrefsStore> inMemory();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    /// Commits what is still pending.
    ~PrefsStore();

    // A key that was never written reads as 0, 0.0f or "". A key last written
    // with another kind reads as the asked kind's default too, and logs one
    // warning per key.
    int32_t getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;

    // Each set replaces the key's value, whatever kind it had.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// Whether any value, of any kind, is stored under `key`.
    bool hasKey(std::string_view key) const;

    /// Writes every key set since the last commit in one transaction; nothing
    /// to do when nothing was set. If the disk refuses, an error is logged once
    /// and the keys stay pending, to be written by a later commit.
    void commit();
    /// The number of distinct keys set since the last successful commit.
    size_t pendingCount() const { return m_pending.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    struct Entry {
        PrefsValue value;
        bool pending = false;  // in m_pending
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    PrefsStore(std::unique_ptr<PrefsDatabase> database, std::string name);

    template <typename T>
    T read(std::string_view key) const;
    /// The entry for `key`, created if absent, marked pending.
    Entry& entryToWrite(std::string_view key);

    std::unique_ptr<PrefsDatabase> m_database;  // null for an in-memory store
    std::string m_name;                         // the file, or "(in memory)", for log lines
    Map m_values;
    // Entries set since the last commit, each once. Map nodes never move, so
    // the pointers survive rehashing.
    std::vector<Map::value_type*> m_pending;
    mutable KeySet m_kindWarnedKeys;  // keys already warned about a kind mismatch
    bool m_commitFailing = false;     // the failure is logged; log again only after a success
};

}  // namespace engine
