// The saved state when the process is killed at a random moment: a child plays ticks that each write a set of keys
// and a row of a two-key table, all to the same tick number, and is killed; whatever is on disk must be one whole
// tick, never a mix.

#include "engine/io/Store.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using eng::Database;
using eng::KeyValueStore;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 30;
constexpr int kKeysPerTick = 40;
// A child not killed in time ends by itself after this many ticks.
constexpr int kMaxTicksPerChild = 20000;
constexpr int kMaxKillDelayMicros = 25000;
constexpr int kTickPauseMicros = 100;
const std::string kCreateMail =
    "CREATE TABLE IF NOT EXISTS UserMailBox(key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1));";
const std::string kUpsertMail = "INSERT OR REPLACE INTO UserMailBox(key0, key1, value) VALUES(:1, :2, :3);";

std::string payload(int tick) {
    return std::string(static_cast<std::size_t>(tick % 97) + 20, static_cast<char>('a' + tick % 26));
}

[[noreturn]] void playUntilKilled(const std::string& path, int readyFd) {
    auto& db = Database::getInstance();
    auto& kv = KeyValueStore::getInstance();
    if (!db.open(path))
        ::_exit(2);
    db.executeNow(kCreateMail);
    kv.load();
    Database::attachToDirector();
    int start = kv.getIntegerForKey("tick");
    for (int tick = start + 1; tick <= start + kMaxTicksPerChild; ++tick) {
        // Keys in a different order each tick, so a torn commit could not look whole by chance.
        for (int i = 0; i < kKeysPerTick; ++i) {
            int k = (i * 7 + tick) % kKeysPerTick;
            kv.setIntegerForKey("k" + std::to_string(k), tick);
        }
        kv.setStringForKey("payload", payload(tick));
        db.execute(kUpsertMail, {std::string("1"), std::string("1"), std::to_string(tick)});
        kv.setIntegerForKey("tick", tick);
        eng::Director::getInstance().tick();
        if (tick == start + 1) {
            // The parent kills only after one tick is surely on disk, so every round moves on.
            if (!db.waitForWrites())
                ::_exit(3);
            char ready = 'r';
            if (::write(readyFd, &ready, 1) != 1)
                ::_exit(4);
        }
        ::usleep(kTickPauseMicros);
    }
    db.close();
    ::_exit(0);
}

} // namespace

TEST(StoreKill, AKilledProcessLeavesAWholeTickOnDisk) {
    std::string pattern = (fs::temp_directory_path() / "qb-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/" + Database::kFileName;
    auto& db = Database::getInstance();
    auto& kv = KeyValueStore::getInstance();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, kMaxKillDelayMicros);

    int lastTick = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_FALSE(db.isOpen()); // the child must not inherit a writer thread
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            playUntilKilled(path, ready[1]);
        }
        ::close(ready[1]);
        char got = 0;
        ssize_t n = ::read(ready[0], &got, 1);
        ::close(ready[0]);
        if (n == 1)
            ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(n, 1) << "the child ended early with status " << status;

        ASSERT_TRUE(db.open(path));
        EXPECT_FALSE(db.wasReset());
        kv.load();
        int tick = kv.getIntegerForKey("tick");
        EXPECT_GT(tick, lastTick);
        for (int k = 0; k < kKeysPerTick; ++k)
            ASSERT_EQ(kv.getIntegerForKey("k" + std::to_string(k)), tick) << "key " << k;
        EXPECT_EQ(kv.getStringForKey("payload"), payload(tick));
        auto rows = db.query("SELECT value FROM UserMailBox WHERE key0 = '1' AND key1 = '1'");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::get<std::string>(rows[0][0]), std::to_string(tick));
        lastTick = tick;
        db.close();
    }
    fs::remove_all(pattern);
}
