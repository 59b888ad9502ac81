#pragma once
// The layout of a store file and how an existing file is recognised.
//
// Format version 1 (PRAGMA user_version = 1): one table
//   prefs(key TEXT primary key, kind 'int' | 'float' | 'string', value)
// where value is an INTEGER within 32-bit range for 'int', a REAL for 'float'
// (NULL stands for NaN, which SQLite cannot store as a REAL) and TEXT for
// 'string'. A build that changes the layout raises the version and migrates
// older files; files from a newer build are not guessed at.

#include <cstdint>
#include <string_view>

namespace engine::sqlite {
class Connection;
}

namespace engine::prefs_schema {

inline constexpr int64_t kFormatVersion = 1;

enum class FileState {
    Empty,    // no tables and no version yet: a new or zero-length file
    Current,  // this build's format
    Newer,    // written by a later format version
    Foreign,  // a database, but not laid out as a store of any version we know
};

struct Inspection {
    FileState state;
    int64_t version;  // the file's user_version
};

/// Reads the version and the table layout. Throws sqlite::Error, with
/// isBrokenFile() set when the file is not a database at all.
Inspection inspect(sqlite::Connection& db);

/// Creates the table and stamps the version in one transaction.
void create(sqlite::Connection& db);

}  // namespace engine::prefs_schema
