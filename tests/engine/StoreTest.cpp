/*
 * Checks that key-value settings and queued SQL statements reach an SQLite file whole, in order
 * and at the end of a tick, and that they survive failures. KeyValueStore answers from memory and
 * queues its changes in Database, commitTick() closes a tick's batch, and a writer commits it;
 * waitForWrites() tells whether that worked. Tests compare what the store reports with what a
 * second connection sees in the file. Both objects are shared by the whole process, so each test
 * gets a fresh folder and closes the database when it ends.
 */
#include "engine/io/Store.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using eng::Database;
using eng::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// Waiting for the writer's own retry: bounded, and generous for slow machines; the test does not time it.
constexpr int kPollLimit = 1000;
// Together with kPollLimit this allows about 10 s: 1000 steps of 10 ms.
constexpr auto kPollStep = std::chrono::milliseconds(10);

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qb-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        path_ = dir_ + Database::kFileName;
        eng::log::setSink([this](eng::log::Level level, std::string_view text) {
            if (level == eng::log::Level::Error)
                errors_.emplace_back(text);
        });
    }
    // The order matters: the simulated failure is switched off first so that close() can write
    // what waits, and the folder goes only after the file is closed. The log sink holds a pointer
    // to this fixture and must be gone before the fixture is. This also runs when a test stopped
    // at a failed ASSERT.
    void TearDown() override {
        db().setFailWritesForTesting(false);
        db().close();
        eng::log::setSink(nullptr);
        fs::remove_all(dir_);
    }
    static Database& db() { return Database::getInstance(); }
    static KeyValueStore& kv() { return KeyValueStore::getInstance(); }
    void openStore() {
        // The database must be open before load(), which fills the store from it. A failed ASSERT
        // leaves only this helper, and the test goes on.
        ASSERT_TRUE(db().open(path_));
        kv().load();
    }
    void restart() {
        db().close();
        openStore();
    }
    // What another reader of the file sees: only committed transactions.
    std::optional<std::string> onDisk(const std::string& key) {
        // Uses its own read-only connection, so nothing queued in Database can leak into the
        // answer. A missing file, table or row all give nullopt. The value is read as a C string
        // and would end at a zero byte.
        sqlite3* other = nullptr;
        std::optional<std::string> out;
        if (sqlite3_open_v2(path_.c_str(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(other, "SELECT value FROM settings WHERE key = ?", -1, &stmt, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(stmt) == SQLITE_ROW)
                    out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
            // The statement has to go first, because sqlite3_close() refuses while one is open.
            // Both calls accept null, so this also covers a failed open or prepare.
            sqlite3_finalize(stmt);
        }
        sqlite3_close(other);
        return out;
    }

    std::string dir_, path_;
    std::vector<std::string> errors_;
};

} // namespace

TEST_F(StoreTest, EveryTypeIsStoredAsItsTextAndSurvivesARestart) {
    openStore();
    kv().setBoolForKey("on", true);
    kv().setBoolForKey("off", false);
    kv().setIntegerForKey("int", -42);
    kv().setIntegerForKey("intMax", INT32_MAX);
    // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // change the last digit.
    kv().setInt64ForKey("big", 9007199254740993LL);
    kv().setFloatForKey("half", 0.5f);
    // As a double this float is 0.10000000149..., yet the expected text is "0.1", the short form
    // that reads back as the same float.
    kv().setFloatForKey("tenth", 0.1f);
    kv().setDoubleForKey("tiny", 1e-7);
    kv().setDoubleForKey("huge", 1e21);
    kv().setDoubleForKey("third", 1.0 / 3);
    kv().setDoubleForKey("whole", -3.0);
    kv().setStringForKey("json", "{\"a\":[1,2]}, 'quoted'; DROP TABLE settings;");
    kv().setStringForKey("utf8", "Grüße \xe2\x9c\x93");
    // The length is given because a plain literal would end at the zero byte.
    kv().setStringForKey("nul", std::string("a\0b", 3));
    kv().setStringForKey("empty", "");

    const std::vector<std::pair<std::string, std::string>> texts = {
        {"on", "true"},
        {"off", "false"},
        {"int", "-42"},
        {"intMax", "2147483647"},
        {"big", "9007199254740993"},
        {"half", "0.5"},
        {"tenth", "0.1"},
        {"tiny", "0.0000001"},
        {"huge", "1000000000000000000000"},
        {"third", "0.3333333333333333"},
        {"whole", "-3"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "from memory" : "after a restart");
        for (const auto& [key, text] : texts)
            EXPECT_EQ(kv().getStringForKey(key), text) << key;
        EXPECT_TRUE(kv().getBoolForKey("on"));
        EXPECT_FALSE(kv().getBoolForKey("off", true));
        EXPECT_EQ(kv().getIntegerForKey("int"), -42);
        EXPECT_EQ(kv().getInt64ForKey("big"), 9007199254740993LL);
        EXPECT_EQ(kv().getFloatForKey("tenth"), 0.1f);
        EXPECT_EQ(kv().getDoubleForKey("third"), 1.0 / 3);
        EXPECT_EQ(kv().getDoubleForKey("tiny"), 1e-7);
        EXPECT_EQ(kv().getStringForKey("json"), "{\"a\":[1,2]}, 'quoted'; DROP TABLE settings;");
        EXPECT_EQ(kv().getStringForKey("utf8"), "Grüße \xe2\x9c\x93");
        EXPECT_EQ(kv().getStringForKey("nul"), std::string("a\0b", 3));
        EXPECT_TRUE(kv().hasKey("empty"));
        EXPECT_EQ(kv().getStringForKey("empty", "default"), "");
        // The four extra keys are the strings checked one by one above: json, utf8, nul and empty.
        EXPECT_EQ(kv().all().size(), texts.size() + 4);
        restart();
    }
    EXPECT_EQ(onDisk("half"), "0.5");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StoreTest, TextsAreReadAsTheTypeAskedForOrGiveTheDefault) {
    openStore();
    // A number is read from the start of the text and the rest ignored: "2.5e3" is 2 as an integer
    // but 2500 as a double. A value that does not fit gives the default, so "3000000000" is 7 as
    // int and itself as int64. As the bool default is true, a false result must come from the
    // text.
    struct Case {
        const char* text;
        int asInt;
        int64_t asInt64;
        double asDouble;
        bool asBool;
    } cases[] = {
        // default values asked for: int 7, int64 7, double 7.5, bool true
        {"12abc", 12, 12, 12, true},
        {" +7", 7, 7, 7, true},
        {"1.9", 1, 1, 1.9, true},
        {"-0", 0, 0, -0.0, false},
        {"0", 0, 0, 0, false},
        {"false", 7, 7, 7.5, false},
        {"true", 7, 7, 7.5, true},
        {"abc", 7, 7, 7.5, true},
        {"", 7, 7, 7.5, true},
        {"3000000000", 7, 3000000000LL, 3e9, true},
        {"99999999999999999999", 7, 7, 1e20, true},
        {"2.5e3", 2, 2, 2500, true},
    };
    for (const auto& c : cases) {
        kv().setStringForKey("k", c.text);
        EXPECT_EQ(kv().getIntegerForKey("k", 7), c.asInt) << c.text;
        EXPECT_EQ(kv().getInt64ForKey("k", 7), c.asInt64) << c.text;
        EXPECT_EQ(kv().getDoubleForKey("k", 7.5), c.asDouble) << c.text;
        EXPECT_EQ(kv().getBoolForKey("k", true), c.asBool) << c.text;
    }
    EXPECT_EQ(kv().getIntegerForKey("missing", 3), 3);
    EXPECT_EQ(kv().getStringForKey("missing", "d"), "d");
    EXPECT_FALSE(kv().hasKey("missing"));
}

TEST_F(StoreTest, OnlyChangesAreWrittenAndADeletedKeyStaysGone) {
    openStore();
    kv().setIntegerForKey("Gold", 5);
    kv().setStringForKey("Name", "Ann");
    // No tick has ended, so both statements still wait. Setting an equal value or deleting an
    // unknown key queues nothing, while deleting Name adds a third statement instead of cancelling
    // the earlier one.
    EXPECT_EQ(db().pendingWrites(), 2u);
    kv().setIntegerForKey("Gold", 5);
    kv().setStringForKey("Name", "Ann");
    kv().deleteValueForKey("never-set");
    EXPECT_EQ(db().pendingWrites(), 2u);
    kv().deleteValueForKey("Name");
    EXPECT_EQ(db().pendingWrites(), 3u);
    // No tick was committed here, so what is read afterwards shows that close() writes the waiting
    // statements too.
    restart();
    EXPECT_EQ(kv().getIntegerForKey("Gold"), 5);
    EXPECT_FALSE(kv().hasKey("Name"));
}

TEST_F(StoreTest, ATickReachesTheDiskAtItsEndAndNotBefore) {
    openStore();
    Database::attachToDirector();
    Database::attachToDirector(); // twice is once
    kv().setIntegerForKey("a", 1);
    kv().setIntegerForKey("b", 1);
    // Queued writes are seen by reads through the database at once, by the file only after the tick.
    auto rows = db().query("SELECT value FROM settings WHERE key = ?", {std::string("a")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows[0][0]), "1");
    // True although the keys are not on disk: they belong to a tick that has not ended, so there
    // is no failed commit to report.
    EXPECT_TRUE(db().waitForWrites());
    EXPECT_EQ(onDisk("a"), std::nullopt);

    eng::Director::getInstance().tick();
    EXPECT_TRUE(db().waitForWrites());
    EXPECT_EQ(onDisk("a"), "1");
    EXPECT_EQ(onDisk("b"), "1");
    EXPECT_EQ(db().pendingWrites(), 0u);
}

TEST_F(StoreTest, AFailedCommitIsKeptWholeAndRetriedInOrder) {
    openStore();
    db().executeNow("CREATE TABLE IF NOT EXISTS Behavior(key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1));");
    db().setFailWritesForTesting(true);
    kv().setIntegerForKey("Gold", 10);
    db().commitTick();
    kv().setIntegerForKey("Gold", 20);
    kv().setIntegerForKey("Stars", 3);
    db().execute("INSERT OR REPLACE INTO Behavior(key0, key1, value) VALUES(:1, :2, :3);",
                 {std::string("1"), std::string("2"), std::string("5")});
    db().commitTick();
    EXPECT_FALSE(db().waitForWrites());
    // Gold counts twice, as each tick keeps its own statements: one from the first tick and three
    // from the second.
    EXPECT_EQ(db().pendingWrites(), 4u);
    EXPECT_FALSE(errors_.empty());
    EXPECT_EQ(onDisk("Gold"), std::nullopt);
    // Reads still see what waits.
    auto rows = db().query("SELECT value FROM settings WHERE key = 'Gold'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows[0][0]), "20");
    // Trying again while the disk still fails changes nothing.
    EXPECT_FALSE(db().waitForWrites());
    EXPECT_EQ(db().pendingWrites(), 4u);

    // The disk recovers: the writer tries again by itself, the kept ticks first.
    db().setFailWritesForTesting(false);
    // The last value shows the order: if a kept tick were written after this one, Gold would end
    // as 10 or 20 instead of 30.
    kv().setIntegerForKey("Gold", 30);
    kv().setIntegerForKey("Lives", 5);
    db().commitTick();
    // Only the count is polled, because waitForWrites() would make a try of its own and hide
    // whether the writer retries unasked.
    for (int i = 0; i < kPollLimit && db().pendingWrites() > 0; ++i)
        std::this_thread::sleep_for(kPollStep);
    EXPECT_EQ(db().pendingWrites(), 0u);
    restart();
    EXPECT_EQ(kv().getIntegerForKey("Gold"), 30);
    EXPECT_EQ(kv().getIntegerForKey("Stars"), 3);
    EXPECT_EQ(kv().getIntegerForKey("Lives"), 5);
    EXPECT_EQ(db().query("SELECT value FROM Behavior WHERE key0 = '1' AND key1 = '2'").size(), 1u);
}

TEST_F(StoreTest, AStatementThatFailsAloneIsKeptWithoutHoldingTheTickBack) {
    openStore();
    // This statement fails only because its table does not exist yet; the other one names a table
    // that is never made.
    const std::string intoLater = "INSERT INTO UserMailBox(key0, key1, value) VALUES(?, ?, ?);";
    const std::string broken = "INSERT INTO nowhere VALUES(1);";
    db().execute(intoLater, {std::string("7"), std::string("1"), std::string("mail")});
    db().execute(broken);
    kv().setIntegerForKey("Gold", 1);
    db().commitTick();
    EXPECT_FALSE(db().waitForWrites());
    EXPECT_EQ(onDisk("Gold"), "1");
    EXPECT_EQ(db().pendingWrites(), 2u);
    EXPECT_GE(errors_.size(), 2u);

    // Once its table exists the kept statement goes in with the next commit; the broken one is given up in time.
    db().executeNow("CREATE TABLE UserMailBox(key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1));");
    // The count drops both when a statement lands and when it is given up, so the row read after
    // the restart is what proves that the mail was stored.
    for (int i = 0; i < 10 && db().pendingWrites() > 0; ++i)
        db().waitForWrites();
    EXPECT_EQ(db().pendingWrites(), 0u);
    restart();
    EXPECT_EQ(db().query("SELECT value FROM UserMailBox").size(), 1u);
}

TEST_F(StoreTest, AFullDiskIsSurvivedAndTheWritesLandWhenThereIsRoomAgain) {
    openStore();
    kv().setIntegerForKey("Gold", 1);
    // Closed before the fork because threads do not carry over into a child, and an SQLite
    // connection must not be used across one.
    db().close();
    // A file size limit makes every write of the process fail as a full disk would, even for root. It is set in a
    // child so the test process keeps its own limits.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the size limit raises this signal, which ends the process by default.
        // Ignored, the write fails with an error the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        if (!db().open(path_))
            ::_exit(10);
        kv().load();
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit none = old;
        // Only the soft limit is lowered; the hard one stays, so the old value can be put back
        // without special rights.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
        kv().setIntegerForKey("Gold", 2);
        kv().setIntegerForKey("Stars", 2);
        db().commitTick();
        bool wroteWhenFull = db().waitForWrites();
        std::size_t kept = db().pendingWrites();
        ::setrlimit(RLIMIT_FSIZE, &old);
        bool wroteLater = db().waitForWrites();
        // Closed by hand, since _exit() runs no destructors. The exit code tells the parent which
        // step went wrong: 10 for the open, 11 to 13 for the checks in their order.
        db().close();
        ::_exit(wroteWhenFull ? 11 : kept != 2 ? 12 : !wroteLater ? 13 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    openStore();
    EXPECT_EQ(kv().getIntegerForKey("Gold"), 2);
    EXPECT_EQ(kv().getIntegerForKey("Stars"), 2);
    EXPECT_FALSE(db().wasReset());
}

TEST_F(StoreTest, AnUnreadableDatabaseIsMovedAsideAndAFreshOneMade) {
    // Makes a healthy file with enough rows to fill several pages.
    auto makeHealthy = [&] {
        openStore();
        for (int i = 0; i < 400; ++i)
            kv().setStringForKey("key" + std::to_string(i), std::string(40, 'v'));
        db().close();
    };
    auto overwrite = [&](std::size_t offset, const std::string& bytes) {
        std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(offset));
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"not a database", [&] { std::ofstream(path_, std::ios::trunc) << "this is the old save, not SQLite"; }},
        {"a broken page",
         [&] {
             makeHealthy();
             // Skips two pages of 4096 bytes and 8 bytes more, so the file header stays intact and
             // the damage lies deeper in. The 400 rows of over 40 bytes make the file long enough
             // for that.
             overwrite(4096 * 2 + 8, std::string(600, '\x5a'));
         }},
        {"cut short",
         [&] {
             makeHealthy();
             fs::resize_file(path_, fs::file_size(path_) / 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& entry : fs::directory_iterator(dir_))
            fs::remove_all(entry.path());
        c.damage();
        // Keeps the damaged bytes, to show later that the file was moved aside unchanged.
        std::ifstream in(path_, std::ios::binary);
        std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

        errors_.clear();
        openStore();
        EXPECT_TRUE(db().wasReset());
        EXPECT_FALSE(errors_.empty());
        ASSERT_FALSE(db().movedAsidePath().empty());
        EXPECT_EQ(db().movedAsidePath().rfind(path_ + ".damaged-", 0), 0u) << db().movedAsidePath();
        std::ifstream aside(db().movedAsidePath(), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>()), before);

        // makeHealthy() had left 400 keys in memory, so an empty store also shows that load()
        // drops what was there before.
        EXPECT_TRUE(kv().all().empty());
        kv().setIntegerForKey("Gold", 1);
        restart();
        EXPECT_FALSE(db().wasReset());
        EXPECT_EQ(kv().getIntegerForKey("Gold"), 1);
        db().close();
    }
}

TEST_F(StoreTest, AFolderThatCannotHoldTheFileFailsWithoutTouchingAnything) {
    EXPECT_FALSE(db().open(dir_ + "no/such/folder/" + Database::kFileName));
    EXPECT_FALSE(db().isOpen());
    fs::create_directories(path_); // a folder where the file should be
    EXPECT_FALSE(db().open(path_));
    // Unlike a damaged file, something that cannot be opened as a file at all is left in place and
    // not replaced by a fresh database.
    EXPECT_FALSE(db().wasReset());
    EXPECT_TRUE(fs::is_directory(path_));
    // Writes while closed go nowhere and do not pile up.
    kv().setIntegerForKey("Gold", 3);
    // The store itself still takes the value in memory, but no statement is queued for a database
    // that is not open.
    EXPECT_EQ(db().pendingWrites(), 0u);
    EXPECT_EQ(kv().getIntegerForKey("Gold"), 3);
}
