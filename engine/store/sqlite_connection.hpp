#pragma once
// Thin adapter over the SQLite C API: the only file pair of the store that
// includes sqlite3.h. Values reach SQL only through bound parameters; execute()
// exists for fixed statements (pragmas, BEGIN/COMMIT) that carry no values.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

/// A failed SQLite call. `code` is SQLite's primary result code.
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message);
    int code() const { return m_code; }
    /// The file is not a database or its pages are damaged, as opposed to an
    /// I/O, permission or resource problem of the machine.
    bool isBrokenFile() const;

private:
    int m_code;
};

enum class ColumnType { Integer, Real, Text, Blob, Null };

/// A prepared statement. Parameter indices and column indices follow SQLite:
/// parameters count from 1, columns from 0.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    ~Statement();

    void bindInt64(int index, int64_t value);
    void bindDouble(int index, double value);
    void bindNull(int index);
    /// The text is not copied: it must stay alive and unchanged until reset().
    void bindText(int index, std::string_view text);

    /// Runs to the next row. Returns true when a row is available, false when done.
    bool step();
    /// Ready to run again, with every parameter unbound.
    void reset();

    ColumnType columnType(int column) const;
    int64_t columnInt64(int column) const;
    double columnDouble(int column) const;
    /// Valid until the next step() or reset().
    std::string_view columnText(int column) const;

private:
    friend class Connection;
    Statement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement) {}
    void check(int result) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

/// One open database connection.
class Connection {
public:
    /// Opens or creates the database file. SQLite reads the file lazily, so a
    /// file that is not a database is reported by the first statement, not here.
    static Connection open(const std::filesystem::path& path);
    /// A private database that lives in memory only.
    static Connection openInMemory();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    ~Connection();

    /// Runs fixed SQL (one or more statements) that binds no values.
    void execute(std::string_view sql);
    /// A statement kept for repeated use.
    Statement prepare(std::string_view sql);
    /// Runs a statement that yields one text cell (pragmas such as
    /// journal_mode and quick_check) and returns it; "" when it yields no row.
    std::string queryText(std::string_view sql);
    /// Runs a statement that yields one integer cell (such as user_version).
    int64_t queryInt64(std::string_view sql);

    /// Closes the connection now; statements prepared from it must be gone.
    void close();

private:
    explicit Connection(sqlite3* db) : m_db(db) {}
    static Connection openWithName(const std::string& name, int flags);

    sqlite3* m_db = nullptr;
};

/// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless commit()
/// succeeded, so an exception between the two leaves the file as it was.
class Transaction {
public:
    explicit Transaction(Connection& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Connection& m_db;
    bool m_open = true;
};

}  // namespace engine::sqlite
