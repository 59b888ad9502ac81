#include "engine/store/prefs_schema.hpp"

#include <string>

#include "engine/store/sqlite_connection.hpp"

namespace engine::prefs_schema {
namespace {

// STRICT makes SQLite refuse a key that is not TEXT; WITHOUT ROWID stores the
// rows in the key's b-tree, so there is no second index to keep in step. The
// kind is deliberately not a CHECK constraint: a CHECK makes every upsert open
// a statement journal, which measured 4x slower per commit, and the kind is
// validated on load anyway (the file comes from outside).
// Compared verbatim with the stored text, so any change here needs a new version.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID";

}  // namespace

Inspection inspect(sqlite::Connection& db) {
    // The first read of the file: a file that is not a database fails here.
    const int64_t version = db.queryInt64("PRAGMA user_version");
    const int64_t objectCount = db.queryInt64("SELECT count(*) FROM sqlite_schema");
    if (version == 0 && objectCount == 0) return {FileState::Empty, version};
    if (version > kFormatVersion) return {FileState::Newer, version};
    if (version == kFormatVersion) {
        const std::string tableSql = db.queryText("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
        if (tableSql == kCreateTable) return {FileState::Current, version};
    }
    return {FileState::Foreign, version};
}

void create(sqlite::Connection& db) {
    sqlite::Transaction transaction(db);
    db.execute(kCreateTable);
    db.execute("PRAGMA user_version = " + std::to_string(kFormatVersion));
    transaction.commit();
}

}  // namespace engine::prefs_schema
