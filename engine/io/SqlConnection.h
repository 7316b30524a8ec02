#pragma once
// One SQLite connection with its prepared statements kept for reuse. Not thread-safe: the database serialises every
// use of it.

#include "engine/io/Store.h"

#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlConnection {
public:
    // A result code of SQLite with its message.
    struct Result {
        int code = 0;
        std::string message;
        bool ok() const;
    };

    SqlConnection() = default;
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection() { close(); }

    Result open(const std::string& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs one or more statements without parameters, ignoring any rows; the text of a failed one is in the message.
    Result exec(const std::string& sql);
    // Runs one statement to its end, adding its rows to `rows` when given.
    Result run(const std::string& sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows = nullptr);
    // The rows of a statement whose every row is one text column ("PRAGMA quick_check").
    Result textColumn(const std::string& sql, std::vector<std::string>& out);

    // True while a transaction is open.
    bool inTransaction() const;

    // A failure of the disk, the file or the connection, after which the whole transaction must be tried again; the
    // other failures belong to one statement (a missing table, a broken constraint).
    static bool failsTheTransaction(int code);
    // The file is not a database, or it is damaged.
    static bool meansDamaged(int code);

private:
    sqlite3_stmt* prepare(const std::string& sql, Result& result);
    Result fail(int code, const std::string& sql);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> cache_;
};

} // namespace eng
