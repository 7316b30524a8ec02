#pragma once
// The game's database ("qirnGame.db" in the writable folder) and the key-value store kept in it.
//
// Reads come from memory. Writes of one tick, to any table, are gathered and committed at the end of the tick as one
// transaction by a writer thread, so a frame never waits for the disk and a kill leaves a whole tick or none of it.
// A commit that fails (disk full, read-only folder) is rolled back, logged and kept whole, and tried again a moment
// later together with the ticks queued since, in order. A single statement that fails on its own (a table that does
// not exist yet) does not hold the others back: it is logged and kept for the next commit, a few times at most.
// A table's own "save" only queues its statements here, so it becomes part of the tick's one transaction.
//
// The file is in WAL mode with synchronous=FULL: WAL alone makes every commit all-or-nothing when the process is
// killed; FULL also keeps a finished commit through a power cut, and its flush costs the writer thread only, which
// folds the ticks that queued meanwhile into its next transaction.
//
// A database that is not one or fails its check is moved aside, never deleted, as "<file>.damaged-<UTC time>", a
// fresh one is made, and `wasReset()` tells the game so. A file that cannot be opened for another reason (no such
// folder, no permission) is left alone and `open` fails.
//
// Wiring: the platform opens the database in the writable folder, loads the key-value store, and calls
// `attachToDirector()` once so every tick ends with `commitTick()`. Writes made between ticks (lifecycle events while
// the loop is stopped) are committed by calling `commitTick()` after them; `close()` at the exit.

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

// Called from the main thread only; the writer thread is the database's own.
class Database {
public:
    static constexpr const char* kFileName = "qirnGame.db";

    static Database& getInstance();
    // Adds the end-of-tick commit to the director (once, however often it is called).
    static void attachToDirector();

    // Opens (creating it when needed) the database file; false when it cannot be opened and is not damaged, or when
    // even a fresh one cannot be made.
    bool open(const std::string& path);
    bool isOpen() const;
    // Commits what is pending first, trying once more what failed; what still fails is logged as lost.
    void close();
    // True when the file found at open was unreadable and has been moved aside.
    bool wasReset() const;
    const std::string& movedAsidePath() const;
    const std::string& path() const;

    // Runs at once, outside the tick batch and ahead of writes still queued: schema set-up.
    bool executeNow(const std::string& sql);
    // Reads synchronously; used at load time. Sees everything queued so far, also writes waiting for a retry
    // (they are applied inside a transaction that is rolled back after the read).
    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params = {});

    // Queues a write into this tick's transaction; while the database is not open the write is dropped (and logged
    // once).
    void execute(const std::string& sql, std::vector<SqlValue> params = {});
    // Ends the tick: hands the queued writes to the writer thread as one transaction.
    void commitTick();
    // Tries at once what was handed over (also writes waiting for a retry) and waits for the outcome; true when
    // nothing handed over is left pending. The tick's own queued writes are not handed over by this.
    bool waitForWrites();
    // Statements not yet on disk: queued in this tick, handed over, or kept after a failure.
    std::size_t pendingWrites() const;

    // Tests can make commits fail to see the retry.
    void setFailWritesForTesting(bool fail);

private:
    Database();
    ~Database();
    struct Impl;
    Impl* impl_;
};

// String values by key in the table `settings(key TEXT PRIMARY KEY, value TEXT)`. Numbers are decimal text (never an
// exponent: the shortest digits that read back as the same number), booleans "true" and "false".
//
// A number is read from the start of the text ("12abc" is 12, a decimal read as an integer is cut at the point); a
// boolean is "true" or "false", or else any integer other than 0. A key that is missing, or whose text does not
// read as the type asked for (an integer out of range too), gives the default.
class KeyValueStore {
public:
    static KeyValueStore& getInstance();

    static constexpr const char* kTableName = "settings";

    // Creates the table when missing and loads every row into memory, replacing what memory held; the database must
    // be open. Called once after the database is opened.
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
    // Setting the value a key already holds writes nothing.
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    // Writes reach the tick's transaction at once; flush is kept for callers that expect it.
    void flush() {}

    const std::map<std::string, std::string>& all() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

} // namespace eng
