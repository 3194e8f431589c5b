/*
 * Turns SQLite's C calls into objects that release what they hold and throw Error on failure. A
 * Database owns the connection and a cache of prepared statements; a Statement is bound, stepped
 * and read by column, and a Transaction brackets writes made through the same Database. Statements
 * hold a raw pointer to the connection, so they must be gone before it closes.
 */
#include "library/sqlite.h"

#include <sqlite3.h>

namespace velto::sql {

namespace {

// The mask keeps the primary code: an extended 2067 (0x813) is thrown as 19 (0x13).
void check(sqlite3* db, int result) {
    if (result != SQLITE_OK) throw Error(result & 0xFF, sqlite3_errmsg(db));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view text) : db_(db) {
    check(db, sqlite3_prepare_v2(db, text.data(), int(text.size()), &statement_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement::Statement(Statement&& other) noexcept : db_(other.db_), statement_(other.statement_) {
    other.statement_ = nullptr;
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(db_, sqlite3_bind_int64(statement_, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before
    // step().
    check(db_, sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bind(int index, std::span<const std::uint8_t> blob) {
    check(db_, sqlite3_bind_blob(statement_, index, blob.data(), int(blob.size()), SQLITE_TRANSIENT));
    return *this;
}

bool Statement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    // Resetting at the end and on failure alike lets the statement run again; sqlite3_reset
    // reports the same failure, so the error text is still there below.
    sqlite3_reset(statement_);
    if (result != SQLITE_DONE) throw Error(result & 0xFF, sqlite3_errmsg(db_));
    return false;
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::text(int column) const {
    // The text is fetched before its length, since the fetch may convert the value to UTF-8 and
    // change its byte count. SQL NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement_, column))) : std::string();
}

std::span<const std::uint8_t> Statement::blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    return {data, data ? std::size_t(sqlite3_column_bytes(statement_, column)) : 0};
}

Database::Database(const std::string& path, bool create) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (result != SQLITE_OK) {
        // A failed open can still leave a handle. It must be closed here, as the destructor does
        // not run after a throwing constructor, and its message copied first.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
        sqlite3_close(db_);
        throw Error(result & 0xFF, message);
    }
    sqlite3_extended_result_codes(db_, 0);
}

Database::~Database() {
    // sqlite3_close refuses while statements are unfinalized, and members are destroyed only after
    // this body.
    cache_.clear();
    sqlite3_close(db_);
}

void Database::exec(const std::string& text) { check(db_, sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr)); }

Statement& Database::cached(const char* text) {
    auto found = cache_.find(text);
    if (found == cache_.end()) found = cache_.emplace(text, Statement(db_, text)).first;
    found->second.reset();
    return found->second;
}

std::int64_t Database::integerOf(std::string_view query) {
    Statement statement(db_, query);
    const std::int64_t value = statement.step() ? statement.integer(0) : 0;
    statement.reset();
    return value;
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Database::changes() const { return sqlite3_changes(db_); }

Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (open_) {
        try {
            db_.exec("ROLLBACK");
        } catch (const Error&) {
            // A failed COMMIT or an I/O error may have ended the transaction already.
        }
    }
}

void Transaction::commit() {
    db_.exec("COMMIT");
    // Reached only when COMMIT succeeded; otherwise the destructor still tries to roll back.
    open_ = false;
}

}  // namespace velto::sql
