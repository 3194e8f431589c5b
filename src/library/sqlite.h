#pragma once

// A thin owner of an SQLite connection and its prepared statements. Every
// failing call throws sql::Error with SQLite's code and message; the library
// catches it where a unit of work ends and says what went wrong.

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "midi/bytes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velto::sql {

struct Error : std::runtime_error {
    Error(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;  // SQLite's primary result code
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view text);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    // Binds the values to ?1, ?2, ... in order.
    template <typename... Values>
    Statement& with(const Values&... values) {
        int index = 0;
        (bind(++index, values), ...);
        return *this;
    }
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, std::int64_t(value)); }
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, std::span<const std::uint8_t> blob);
    Statement& bind(int index, const Bytes& blob) { return bind(index, std::span<const std::uint8_t>(blob)); }

    // True while a row is ready; false once the statement is done (it is then reset).
    bool step();
    // Runs the statement to its end.
    void run();
    void reset();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::span<const std::uint8_t> blob(int column) const;  // valid until the next step

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class Database {
public:
    // Opens (and with `create`, makes) the file; nothing is read or written yet.
    Database(const std::string& path, bool create);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const std::string& text);
    Statement prepare(std::string_view text) { return Statement(db_, text); }
    // The statement prepared once for this connection, reset and unbound.
    // `text` must be a literal: it is kept by its address.
    Statement& cached(const char* text);
    std::int64_t integerOf(std::string_view query);
    std::int64_t lastInsertId() const;
    int changes() const;  // rows the last statement inserted, updated or deleted

private:
    sqlite3* db_ = nullptr;
    std::map<const char*, Statement> cache_;
};

// BEGIN IMMEDIATE (the write lock is taken at once, waiting out another
// writer for the busy timeout); rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace velto::sql
