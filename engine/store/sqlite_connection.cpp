#include "engine/store/sqlite_connection.hpp"

#include <utility>

#include <sqlite3.h>

namespace engine::sqlite {
namespace {

std::string describe(sqlite3* db, int result) {
    // The connection's message is more specific (names the table, the
    // constraint) but is only meaningful for the call that just failed.
    if (db != nullptr && sqlite3_errcode(db) == result) return sqlite3_errmsg(db);
    return sqlite3_errstr(result);
}

}  // namespace

Error::Error(int code, const std::string& message) : std::runtime_error(message), m_code(code & 0xff) {}

bool Error::isBrokenFile() const { return m_code == SQLITE_NOTADB || m_code == SQLITE_CORRUPT; }

// ---- Statement ----

Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_statement(std::exchange(other.m_statement, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_db = std::exchange(other.m_db, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(m_statement); }

void Statement::check(int result) const {
    if (result != SQLITE_OK) throw Error(result, describe(m_db, result));
}

void Statement::bindInt64(int index, int64_t value) { check(sqlite3_bind_int64(m_statement, index, value)); }

void Statement::bindDouble(int index, double value) { check(sqlite3_bind_double(m_statement, index, value)); }

void Statement::bindNull(int index) { check(sqlite3_bind_null(m_statement, index)); }

void Statement::bindText(int index, std::string_view text) {
    // SQLITE_STATIC: no copy; reset() unbinds before the caller's string can change.
    check(sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

bool Statement::step() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // sqlite3_reset returns the same error and leaves the statement reusable.
    sqlite3_reset(m_statement);
    throw Error(result, describe(m_db, result));
}

void Statement::reset() {
    // A failed step has already reported its error; reset only repeats it.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

ColumnType Statement::columnType(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER: return ColumnType::Integer;
        case SQLITE_FLOAT: return ColumnType::Real;
        case SQLITE_TEXT: return ColumnType::Text;
        case SQLITE_BLOB: return ColumnType::Blob;
        default: return ColumnType::Null;
    }
}

int64_t Statement::columnInt64(int column) const { return sqlite3_column_int64(m_statement, column); }

double Statement::columnDouble(int column) const { return sqlite3_column_double(m_statement, column); }

std::string_view Statement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    if (text == nullptr) return {};
    return {text, static_cast<size_t>(size)};
}

// ---- Connection ----

Connection Connection::openWithName(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (result != SQLITE_OK) {
        std::string message = describe(db, result);
        sqlite3_close(db);  // a handle is returned even on failure
        throw Error(result, message);
    }
    sqlite3_extended_result_codes(db, 1);
    return Connection(db);
}

Connection Connection::open(const std::filesystem::path& path) {
    // NOMUTEX: the store belongs to the main thread; SQLite's own locking is
    // wasted on it.
    return openWithName(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

Connection Connection::openInMemory() {
    return openWithName(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

Connection::Connection(Connection&& other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

Connection::~Connection() { close(); }

void Connection::close() {
    // sqlite3_close_v2 defers the close until stray statements are finalized,
    // so it cannot fail with SQLITE_BUSY here.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Connection::execute(std::string_view sql) {
    const std::string text(sql);  // sqlite3_exec needs a terminated string
    char* message = nullptr;
    const int result = sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        std::string description = message != nullptr ? message : sqlite3_errstr(result);
        sqlite3_free(message);
        throw Error(result, description);
    }
}

Statement Connection::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (result != SQLITE_OK) throw Error(result, describe(m_db, result));
    return Statement(m_db, statement);
}

std::string Connection::queryText(std::string_view sql) {
    Statement statement = prepare(sql);
    if (!statement.step()) return {};
    return std::string(statement.columnText(0));
}

int64_t Connection::queryInt64(std::string_view sql) {
    Statement statement = prepare(sql);
    if (!statement.step()) return 0;
    return statement.columnInt64(0);
}

// ---- Transaction ----

Transaction::Transaction(Connection& db) : m_db(db) { m_db.execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!m_open) return;
    try {
        m_db.execute("ROLLBACK");
    } catch (const Error&) {
        // SQLite already rolled back on its own (it does after some I/O errors).
    }
}

void Transaction::commit() {
    m_db.execute("COMMIT");
    m_open = false;
}

}  // namespace engine::sqlite
