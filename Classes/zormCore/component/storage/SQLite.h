#pragma once
// The framework's handle on the game's one database, "qirnGame.db" in the writable folder.
//
// It stands on the engine's database, which gathers every write of a tick into one transaction and commits it off
// the frame. So there is no BEGIN or COMMIT here: a write queued with `queue` becomes part of the tick's
// transaction, and `executeNow` is for schema set-up that must exist before anything reads.

#include "Classes/zormCore/component/base/SingletonT.h"
#include "engine/io/Store.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zq {

class SQLite {
public:
    // Called once per column of every result row, in column order.
    using RowCallback = std::function<void(int columnCount, int columnIndex, const char* text, int byteLength)>;

    // Opens the database file unless it is open already. The password is not used: the file is an ordinary one.
    bool open(const std::string& path, const std::string& password = "");
    bool isOpen() const;
    // Reads at once; false when the database is not open.
    bool execute(const std::string& sql, const RowCallback& rowCallback = {},
                 const std::vector<eng::SqlValue>& params = {});
    // Runs at once, outside the tick's transaction.
    bool executeNow(const std::string& sql);
    // Joins the tick's transaction.
    void queue(const std::string& sql, std::vector<eng::SqlValue> params);
    bool tableExist(const std::string& name);
    void close();

    // Any column as the text it holds (numbers in decimal).
    static std::string textOf(const eng::SqlValue& value);
};

// Owns the process's one connection and opens it on first use.
class SQLInstance : public SingletonT<SQLInstance> {
    friend class SingletonT<SQLInstance>;

public:
    std::shared_ptr<SQLite> getDatabase();

private:
    SQLInstance() = default;
    std::shared_ptr<SQLite> database_;
};

} // namespace zq
