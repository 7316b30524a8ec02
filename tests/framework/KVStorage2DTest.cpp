#include "FrameworkFixture.h"

#include "Classes/zormCore/component/storage/KVStorage2D.h"
#include "engine/io/Store.h"

using eng::Database;
using zq::KVStorage2D;

namespace {

class KVStorage2DTest : public qbtest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        ASSERT_TRUE(db().open(dir_ + Database::kFileName));
        sql_ = std::make_shared<zq::SQLite>();
    }
    void TearDown() override {
        db().setFailWritesForTesting(false);
        db().close();
        ScratchTest::TearDown();
    }
    static Database& db() { return Database::getInstance(); }
    // Ends the tick and waits for the writer, as the director does at the end of every tick.
    static bool endTick() {
        db().commitTick();
        return db().waitForWrites();
    }
    // The table's rows as "key0,key1=value", read back from the database.
    std::vector<std::string> rows(const std::string& table) {
        std::vector<std::string> out;
        for (auto& row : db().query("SELECT key0, key1, value, typeof(value) FROM " + table + " ORDER BY key0, key1"))
            out.push_back(zq::SQLite::textOf(row[0]) + "," + zq::SQLite::textOf(row[1]) + "=" +
                          zq::SQLite::textOf(row[2]) + ":" + zq::SQLite::textOf(row[3]));
        return out;
    }
    std::shared_ptr<zq::SQLite> sql_;
};

} // namespace

TEST_F(KVStorage2DTest, ChangesWaitForSaveAndTheLastOneForAPairWins) {
    KVStorage2D store(sql_, "UserMission");
    EXPECT_TRUE(sql_->tableExist("UserMission")); // made on an empty database, nothing loaded
    EXPECT_TRUE(store.data().empty());

    store.set(1, 2, "5");
    store.set(1, 2, "5");
    EXPECT_EQ(store.pendingCount(), 1u);
    store.set(1, 3, true);
    store.set(2, 1, 0.5f);
    store.set(3, 1, -7);
    store.set(3, 2, 4000000000u);
    store.set(9, 9, "gone");
    store.remove(9, 9); // a set then a remove leaves only the delete
    EXPECT_TRUE(rows("UserMission").empty());
    store.save();
    EXPECT_EQ(store.pendingCount(), 0u);
    ASSERT_TRUE(endTick());
    EXPECT_EQ(rows("UserMission"), (std::vector<std::string>{"1,2=5:blob", "1,3=1:blob", "2,1=0.5:blob", "3,1=-7:blob",
                                                             "3,2=4000000000:blob"}));

    // A new storage over the same table loads it whole, and the typed reads convert the text.
    KVStorage2D again(sql_, "UserMission");
    bool flag = false;
    float half = 0;
    int32_t negative = 0;
    uint32_t big = 0;
    EXPECT_TRUE(again.get(1, 3, flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(again.get(2, 1, half));
    EXPECT_FLOAT_EQ(half, 0.5f);
    EXPECT_TRUE(again.get(3, 1, negative));
    EXPECT_EQ(negative, -7);
    EXPECT_TRUE(again.get(3, 2, big));
    EXPECT_EQ(big, 4000000000u);
    std::string text = "untouched";
    EXPECT_FALSE(again.get(9, 9, text));
    EXPECT_EQ(text, "untouched");
    int32_t missing = 42;
    EXPECT_FALSE(again.get(7, 7, missing));
    EXPECT_EQ(missing, 42);

    std::vector<uint32_t> keys;
    for (auto it = again.begin(3); it != again.end(3); ++it)
        keys.push_back(it->first);
    EXPECT_EQ(keys, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(again.begin(99), again.end(99));
}

TEST_F(KVStorage2DTest, RemovalsResetAndClear) {
    KVStorage2D store(sql_, "UserTag");
    for (uint32_t k0 = 0; k0 < 3; ++k0)
        for (uint32_t k1 = 0; k1 < 2; ++k1)
            store.set(k0, k1, static_cast<int32_t>(k0 * 10 + k1));
    store.save();
    ASSERT_TRUE(endTick());

    EXPECT_FALSE(store.remove(7, 0));
    EXPECT_TRUE(store.remove(0, 1));
    store.remove(1);
    store.save();
    ASSERT_TRUE(endTick());
    EXPECT_EQ(rows("UserTag"), (std::vector<std::string>{"0,0=0:blob", "2,0=20:blob", "2,1=21:blob"}));

    // reset forgets memory and pending changes alone.
    store.set(5, 5, "x");
    store.reset();
    store.save();
    ASSERT_TRUE(endTick());
    EXPECT_EQ(rows("UserTag").size(), 3u);
    EXPECT_TRUE(store.data().empty());

    store.load();
    store.removeAll();
    EXPECT_TRUE(store.data().empty());
    store.save();
    ASSERT_TRUE(endTick());
    EXPECT_TRUE(rows("UserTag").empty());

    // tableClear keeps its place among the tick's writes: a row saved before it in the same tick is gone too.
    store.set(1, 1, "a");
    store.save();
    store.tableClear();
    store.set(2, 2, "b");
    store.save();
    ASSERT_TRUE(endTick());
    EXPECT_EQ(rows("UserTag"), (std::vector<std::string>{"2,2=b:blob"}));
}

TEST_F(KVStorage2DTest, ASaveThatCannotBeWrittenIsNotLost) {
    KVStorage2D store(sql_, "Behavior");
    store.set(1, 1, "first");
    // A failing commit is rolled back, logged and kept whole by the database; the next commit writes it.
    db().setFailWritesForTesting(true);
    store.save();
    EXPECT_FALSE(endTick());
    EXPECT_TRUE(loggedError());
    db().setFailWritesForTesting(false);
    store.set(1, 2, "second");
    store.save();
    ASSERT_TRUE(endTick());
    EXPECT_EQ(rows("Behavior"), (std::vector<std::string>{"1,1=first:blob", "1,2=second:blob"}));

    // While the database is closed the storage keeps its changes, and a later save writes them.
    db().close();
    store.set(3, 3, "kept");
    errors_.clear();
    store.save();
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(store.pendingCount(), 1u);
    ASSERT_TRUE(db().open(dir_ + Database::kFileName));
    store.save();
    ASSERT_TRUE(endTick());
    EXPECT_EQ(rows("Behavior").back(), "3,3=kept:blob");

    // A storage made before the database opened makes its table at the first save that can.
    db().close();
    KVStorage2D early(sql_, "EveryDayBehavior");
    early.set(4, 4, "late");
    early.save();
    ASSERT_TRUE(db().open(dir_ + Database::kFileName));
    early.save();
    ASSERT_TRUE(endTick());
    EXPECT_EQ(rows("EveryDayBehavior"), (std::vector<std::string>{"4,4=late:blob"}));
}
