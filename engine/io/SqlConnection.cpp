/*
 * Wraps one SQLite handle and turns its codes into `Result` values with readable messages. `run`
 * takes a statement from the cache through `prepare`, binds the values, steps it to the end and
 * resets it for the next use; `exec` bypasses the cache. Cached statements belong to the handle,
 * so `close` finalizes them first, and `open` begins by closing whatever was open. The two static
 * functions sort result codes for callers that must choose between retrying and giving up on one
 * statement.
 */
#include "engine/io/SqlConnection.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace eng {

namespace {
// Statements are few and fixed (one upsert and one delete per table); a caller that builds its text from values would
// otherwise fill the cache without end.
constexpr std::size_t kMaxCachedStatements = 64;
// Another connection holding the file (a tool opening it) is waited for this long before the attempt fails.
constexpr int kBusyTimeoutMs = 2000;
// An extended result code keeps its primary code in the low byte.
constexpr int kPrimaryCode = 0xff;

// Parameter indices start at 1. `SQLITE_TRANSIENT` makes SQLite take its own copy of text and
// blobs, so the caller's value need not outlive the call.
void bind(sqlite3_stmt* stmt, int index, const SqlValue& value) {
    struct Binder {
        sqlite3_stmt* stmt;
        int index;
        void operator()(std::monostate) const { sqlite3_bind_null(stmt, index); }
        void operator()(int64_t v) const { sqlite3_bind_int64(stmt, index, v); }
        void operator()(double v) const { sqlite3_bind_double(stmt, index, v); }
        void operator()(const std::string& v) const {
            sqlite3_bind_text64(stmt, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        void operator()(const std::vector<uint8_t>& v) const {
            sqlite3_bind_blob64(stmt, index, v.data(), v.size(), SQLITE_TRANSIENT);
        }
    };
    std::visit(Binder{stmt, index}, value);
}

// Copies the value out, because SQLite's pointers hold only until the next step or reset. The size
// is asked for after the text or blob, as SQLite advises, and keeps zero bytes inside a value.
SqlValue column(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, i));
        return std::vector<uint8_t>(data, data + sqlite3_column_bytes(stmt, i));
    }
    default: return std::monostate{};
    }
}
} // namespace

bool SqlConnection::Result::ok() const {
    return code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW;
}

SqlConnection::Result SqlConnection::fail(int code, const std::string& sql) {
    std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    // The general text is added only when it says something new: a missing table t gives "no such
    // table: t (SQL logic error)", followed by the statement.
    if (why != sqlite3_errstr(code))
        why += fmt::format(" ({})", sqlite3_errstr(code));
    return {code, fmt::format("{} in: {}", why, sql)};
}

SqlConnection::Result SqlConnection::open(const std::string& path) {
    close();
    // SQLite reads the file late, so opening one that is not a database can succeed; the first
    // statement then reports it.
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                               nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still leaves a handle, which owns the message and must be closed,
        // so the text is built before `close`. The handle is null when SQLite could not allocate
        // it.
        Result r{code, fmt::format("{} ({})", db_ ? sqlite3_errmsg(db_) : "cannot open", sqlite3_errstr(code))};
        close();
        return r;
    }
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return {};
}

void SqlConnection::close() {
    for (auto& [sql, stmt] : cache_)
        sqlite3_finalize(stmt);
    cache_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

SqlConnection::Result SqlConnection::exec(const std::string& sql) {
    if (!db_)
        return {SQLITE_MISUSE, "the database is not open"};
    // Stops at the first statement that fails; outside a transaction, the ones before it stay
    // done.
    int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? Result{} : fail(code, sql);
}

sqlite3_stmt* SqlConnection::prepare(const std::string& sql, Result& result) {
    if (auto it = cache_.find(sql); it != cache_.end())
        return it->second;
    // The whole cache goes at once, so a pointer from an earlier call may be dead after this one.
    // `run` resets its statement before returning and keeps no pointer, which makes this possible.
    if (cache_.size() >= kMaxCachedStatements) {
        for (auto& [text, stmt] : cache_)
            sqlite3_finalize(stmt);
        cache_.clear();
    }
    sqlite3_stmt* stmt = nullptr;
    int code =
        sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    // Empty text or a lone comment compiles without error but yields no statement. In text with
    // several statements only the first is compiled.
    if (code != SQLITE_OK || !stmt) {
        result = code != SQLITE_OK ? fail(code, sql) : Result{SQLITE_ERROR, "no statement in: " + sql};
        return nullptr;
    }
    cache_.emplace(sql, stmt);
    return stmt;
}

SqlConnection::Result SqlConnection::run(const std::string& sql, const std::vector<SqlValue>& params,
                                         std::vector<SqlRow>* rows) {
    if (!db_)
        return {SQLITE_MISUSE, "the database is not open"};
    Result result;
    sqlite3_stmt* stmt = prepare(sql, result);
    if (!stmt)
        return result;
    // Checked before anything is bound, so the cached statement stays reusable. One value for
    // "VALUES(?, ?)" ends here with `SQLITE_RANGE`.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt))
        return {SQLITE_RANGE, fmt::format("{} values for {} parameters in: {}", params.size(),
                                          sqlite3_bind_parameter_count(stmt), sql)};
    for (std::size_t i = 0; i < params.size(); ++i)
        bind(stmt, static_cast<int>(i) + 1, params[i]);
    int code;
    while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!rows)
            continue;
        SqlRow row;
        int n = sqlite3_column_count(stmt);
        row.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            row.push_back(column(stmt, i));
        rows->push_back(std::move(row));
    }
    // The message is fetched before the reset, since further calls on the handle may replace it.
    // Rows read before a failure stay in `rows`.
    Result out = code == SQLITE_DONE ? Result{} : fail(code, sql);
    // A statement left unreset could hold its lock on the file and would refuse new bindings;
    // clearing frees the copied values.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return out;
}

SqlConnection::Result SqlConnection::textColumn(const std::string& sql, std::vector<std::string>& out) {
    std::vector<SqlRow> rows;
    Result r = run(sql, {}, &rows);
    // Values that are not text are skipped, and text read before a failure is still added.
    for (auto& row : rows)
        if (!row.empty())
            if (auto* text = std::get_if<std::string>(&row.front()))
                out.push_back(*text);
    return r;
}

bool SqlConnection::inTransaction() const {
    // SQLite turns autocommit off at BEGIN and on again at the end. Some errors, such as a full
    // disk, can roll back by themselves, so this may turn false without a ROLLBACK.
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

bool SqlConnection::failsTheTransaction(int code) {
    // The mask lets extended codes match too: 266, a read error, is 256 + 10, and its low byte 10
    // is `SQLITE_IOERR`. A broken constraint (19) and the `SQLITE_MISUSE` of a closed connection
    // give false.
    switch (code & kPrimaryCode) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
    case SQLITE_PERM:
    case SQLITE_NOLFS: return true;
    default: return false;
    }
}

bool SqlConnection::meansDamaged(int code) {
    // Both codes also satisfy `failsTheTransaction`, so a caller that treats damage differently
    // has to ask this as well.
    return (code & kPrimaryCode) == SQLITE_NOTADB || (code & kPrimaryCode) == SQLITE_CORRUPT;
}

} // namespace eng
