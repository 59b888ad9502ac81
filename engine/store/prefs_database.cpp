#include "engine/store/prefs_database.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/core/log.hpp"
#include "engine/store/broken_store_file.hpp"
#include "engine/store/prefs_schema.hpp"
#include "engine/store/store_errors.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A key set with a new kind replaces the whole row.
constexpr std::string_view kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr std::string_view kSelectAll = "SELECT key, kind, value FROM prefs";

StoreError machineRefused(const fs::path& path, std::string_view what, const sqlite::Error& error) {
    return StoreError(fmt::format("saved player state {}: {}: {}", path, what, error.what()));
}

// The result of trying to open a file as a store: either a ready connection
// with its rows, or why the file is not a valid store.
struct Attempt {
    std::optional<sqlite::Connection> db;
    std::vector<PrefsDatabase::Row> rows;
    std::string problem;
};

std::string describeState(const prefs_schema::Inspection& inspection) {
    if (inspection.state == prefs_schema::FileState::Newer) {
        return fmt::format("was written by a newer format version {} (this build reads up to version {})",
                           inspection.version, prefs_schema::kFormatVersion);
    }
    return fmt::format("is an SQLite database but not laid out as a saved player state (format version {})",
                       inspection.version);
}

// A value as stored, checked against its kind: the file comes from outside
// and may have been edited by hand.
std::optional<PrefsValue> decodeValue(std::string_view kind, const sqlite::Statement& row, int column,
                                      std::string& problem) {
    const sqlite::ColumnType type = row.columnType(column);
    if (kind == kindName(PrefsKind::Int)) {
        if (type != sqlite::ColumnType::Integer) {
            problem = "the int value is not an integer";
            return std::nullopt;
        }
        const int64_t value = row.columnInt64(column);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            problem = fmt::format("the int value {} is outside the 32-bit range", value);
            return std::nullopt;
        }
        return PrefsValue(static_cast<int32_t>(value));
    }
    if (kind == kindName(PrefsKind::Float)) {
        if (type == sqlite::ColumnType::Null) return PrefsValue(std::numeric_limits<float>::quiet_NaN());
        if (type != sqlite::ColumnType::Real) {
            problem = "the float value is not a real number";
            return std::nullopt;
        }
        const double value = row.columnDouble(column);
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
            problem = fmt::format("the float value {} is outside the 32-bit float range", value);
            return std::nullopt;
        }
        return PrefsValue(static_cast<float>(value));
    }
    if (kind == kindName(PrefsKind::String)) {
        if (type != sqlite::ColumnType::Text) {
            problem = "the string value is not text";
            return std::nullopt;
        }
        return PrefsValue(std::string(row.columnText(column)));
    }
    problem = fmt::format("unknown kind {:?}", kind);
    return std::nullopt;
}

std::vector<PrefsDatabase::Row> loadRows(sqlite::Connection& db, const fs::path& path) {
    std::vector<PrefsDatabase::Row> rows;
    sqlite::Statement select = db.prepare(kSelectAll);
    while (select.step()) {
        const std::string_view key = select.columnText(0);
        std::string problem;
        std::optional<PrefsValue> value = decodeValue(select.columnText(1), select, 2, problem);
        if (!value) {
            log::error("saved player state {}: skipping key {}: {}", path, keyForLog(key), problem);
            continue;
        }
        rows.emplace_back(std::string(key), std::move(*value));
    }
    return rows;
}

// Every SQLite database file begins with these 16 bytes.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

// Whether the file is empty or starts like an SQLite database. SQLite itself
// must not be the one to find out: faced with a file that is not a database
// and a "-wal" beside it, it resets that log before it reports the error.
bool mayBeDatabase(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // absent: SQLite creates it
    std::string head(kSqliteHeader.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const auto got = static_cast<size_t>(in.gcount());
    return got == 0 || (got == head.size() && head == kSqliteHeader);
}

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void applyDurability(sqlite::Connection& db, Durability durability) {
    db.execute(durability == Durability::PowerLoss ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
}

// Throws StoreError for what the machine refuses; reports a file that is not
// a valid store in Attempt::problem without touching its contents.
Attempt tryOpen(const fs::path& path, Durability durability) {
    Attempt attempt;
    if (!mayBeDatabase(path)) {
        attempt.problem = "is not an SQLite database (its first bytes are not an SQLite header)";
        return attempt;
    }
    try {
        sqlite::Connection db = sqlite::Connection::open(path);
        // Read-only look first: the pragmas below would rewrite the header
        // of a foreign database before it is moved aside.
        const prefs_schema::Inspection inspection = prefs_schema::inspect(db);
        if (inspection.state == prefs_schema::FileState::Newer ||
            inspection.state == prefs_schema::FileState::Foreign) {
            attempt.problem = describeState(inspection);
            return attempt;
        }
        if (db.queryText("PRAGMA journal_mode = WAL") != "wal") {
            throw StoreError(fmt::format("saved player state {}: the file system does not support SQLite's "
                                         "write-ahead log",
                                         path));
        }
        applyDurability(db, durability);
        if (inspection.state == prefs_schema::FileState::Empty) prefs_schema::create(db);
        // quick_check(1): the first problem found is enough to name.
        const std::string check = db.queryText("PRAGMA quick_check(1)");
        if (check != "ok") {
            attempt.problem = fmt::format("is damaged ({})", oneLine(check));
            return attempt;
        }
        attempt.rows = loadRows(db, path);
        attempt.db = std::move(db);
        return attempt;
    } catch (const sqlite::Error& error) {
        if (!error.isBrokenFile()) throw machineRefused(path, "cannot open it", error);
        attempt.problem = fmt::format("is not a readable SQLite database ({})", error.what());
        return attempt;
    }
}

}  // namespace

PrefsDatabase::Opened PrefsDatabase::open(const fs::path& path, Durability durability) {
    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    if (error) {
        throw StoreError(fmt::format("cannot create the folder {} of the saved player state: {}", path.parent_path(),
                                     error.message()));
    }
    // Locked before the file is even looked at: a second instance must not
    // judge, let alone move, a store that the first one is writing.
    StoreFileLock lock = StoreFileLock::acquire(path);
    // Reading a FIFO or a device would block or never end; such a file is no store and is not ours to move.
    const fs::file_status status = fs::status(path, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw StoreError(fmt::format("saved player state {} is not a regular file", path));
    }

    Attempt attempt = tryOpen(path, durability);
    if (!attempt.db) {
        const fs::path movedTo = moveBrokenStoreAside(path, std::chrono::system_clock::now());
        log::error("saved player state {} {}; moved it aside to {} and started a fresh store", path, attempt.problem,
                   movedTo);
        attempt = tryOpen(path, durability);
        if (!attempt.db) {
            throw StoreError(
                fmt::format("saved player state {}: a fresh store could not be created: it {}", path, attempt.problem));
        }
    }
    Opened opened;
    opened.rows = std::move(attempt.rows);
    opened.database.reset(new PrefsDatabase(path, std::move(lock), std::move(*attempt.db)));
    return opened;
}

PrefsDatabase::PrefsDatabase(fs::path path, StoreFileLock lock, sqlite::Connection db)
    : m_path(std::move(path)), m_lock(std::move(lock)), m_db(std::move(db)) {
    try {
        m_upsert = m_db.prepare(kUpsert);
    } catch (const sqlite::Error& error) {
        throw machineRefused(m_path, "cannot prepare writing", error);
    }
    // A store that opens but refuses writes (a read-only file or -shm, a
    // trigger) would lose every later change in silence: it is refused now.
    // The probe row is rolled back.
    try {
        sqlite::Transaction probe(m_db);
        m_upsert.bindText(1, "");
        m_upsert.bindText(2, kindName(PrefsKind::Int));
        m_upsert.bindInt64(3, 0);
        m_upsert.step();
        m_upsert.reset();
    } catch (const sqlite::Error& error) {
        m_upsert.reset();
        throw machineRefused(m_path, "cannot write it", error);
    }
}

PrefsDatabase::Batch::Batch(PrefsDatabase& owner) try : m_owner(owner), m_transaction(owner.m_db) {
} catch (const sqlite::Error& error) {
    throw machineRefused(owner.m_path, "cannot start saving", error);
}

void PrefsDatabase::Batch::put(std::string_view key, const PrefsValue& value) {
    sqlite::Statement& upsert = m_owner.m_upsert;
    try {
        upsert.bindText(1, key);
        upsert.bindText(2, kindName(kindOf(value)));
        if (const auto* i = std::get_if<int32_t>(&value)) {
            upsert.bindInt64(3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            // SQLite has no NaN REAL; NULL stands for it (see prefs_schema.hpp).
            if (std::isnan(*f)) {
                upsert.bindNull(3);
            } else {
                upsert.bindDouble(3, *f);
            }
        } else {
            upsert.bindText(3, std::get<std::string>(value));
        }
        upsert.step();
        upsert.reset();
    } catch (const sqlite::Error& error) {
        upsert.reset();
        throw machineRefused(m_owner.m_path, fmt::format("cannot save key {}", keyForLog(key)), error);
    }
}

void PrefsDatabase::Batch::commit() {
    try {
        m_transaction.commit();
    } catch (const sqlite::Error& error) {
        throw machineRefused(m_owner.m_path, "cannot finish saving", error);
    }
}

}  // namespace engine
