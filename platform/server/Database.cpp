/*
 * Runs SQL through SQLite and turns its error codes into DatabaseError. A Database owns the
 * connection; a Statement is prepared on it, bound, stepped row by row and finalized in its
 * destructor. A Transaction sends its commands over the same connection, so it covers the
 * statements run there in the meantime. Both refer to the Database and must be gone before it
 * closes.
 */
#include "platform/server/Database.h"

#include <sqlite3.h>

namespace qbserver {

namespace {
constexpr int kBusyWaitMs = 2000;

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}
} // namespace

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails. Its message is copied before the
        // close, which must happen here because a throwing constructor gets no destructor call.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyWaitMs);
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::exec(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "failed";
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db.handle(), "prepare");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(db_.handle(), "step");
}

void Statement::run() {
    while (step()) {
    }
}

int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::text(int column) const {
    // SQLite's buffer does not outlast the next step, so the text is copied. NULL gives an empty
    // text; ask isNull() first to tell them apart, since reading may convert the column.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

void Statement::bindOne(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
        fail(db_.handle(), "bind");
}

void Statement::bindOne(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary may be bound.
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(db_.handle(), "bind");
}

Transaction::Transaction(Database& db) : db_(db) {
    // Takes the write lock at the start, so a later write cannot fail on getting it after reads
    // were made. Transactions cannot be nested.
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.exec("ROLLBACK");
        } catch (const DatabaseError&) {
            // Nothing more to undo: SQLite has already rolled back a transaction that failed.
        }
    }
}

void Transaction::commit() {
    db_.exec("COMMIT");
    // Set after COMMIT has succeeded, so a failed commit is still rolled back by the destructor.
    done_ = true;
}

} // namespace qbserver
