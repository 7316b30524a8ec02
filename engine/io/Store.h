#pragma once
// The game's database ("qirnGame.db" in the writable folder) and the key-value store kept in it.
//
// Reads come from memory. Writes of one tick, to any table, are gathered and committed at the end of the tick as one
// transaction by a writer thread, so a frame never waits for the disk and a kill leaves a whole tick or none of it.
// A commit that fails (disk full, read-only folder) is logged and kept, and tried again at the next tick's end.
// A database that cannot be opened or read is moved aside, never deleted, and `wasReset()` tells the game so.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// One bound value of a statement.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string, std::vector<uint8_t>>;
using SqlRow = std::vector<SqlValue>;

class Database {
public:
    static Database& getInstance();

    // Opens (creating it when needed) the database file; false when even a fresh one cannot be made.
    bool open(const std::string& path);
    bool isOpen() const;
    void close(); // commits what is pending first
    // True when the file found at open was unreadable and has been moved aside.
    bool wasReset() const;
    const std::string& movedAsidePath() const;

    // Runs at once, outside the tick batch: schema set-up.
    bool executeNow(const std::string& sql);
    // Reads synchronously; used at load time. Sees everything queued so far.
    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params = {});

    // Queues a write into this tick's transaction.
    void execute(const std::string& sql, std::vector<SqlValue> params = {});
    // Ends the tick: hands the queued writes to the writer thread as one transaction.
    void commitTick();
    // Waits until everything handed over is on disk (or has failed); true when nothing is left pending.
    bool waitForWrites();
    std::size_t pendingWrites() const;

    // Tests can make commits fail to see the retry.
    void setFailWritesForTesting(bool fail);

private:
    Database();
    ~Database();
    struct Impl;
    Impl* impl_;
};

// String values by key in the table `settings(key TEXT PRIMARY KEY, value TEXT)`. Numbers are decimal text,
// booleans "true" and "false".
class KeyValueStore {
public:
    static KeyValueStore& getInstance();

    // Loads every row into memory; the database must be open.
    void load();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    int64_t getInt64ForKey(const std::string& key, int64_t defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setInt64ForKey(const std::string& key, int64_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    // Writes reach the tick's transaction at once; flush is kept for callers that expect it.
    void flush() {}

    const std::map<std::string, std::string>& all() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

} // namespace eng
