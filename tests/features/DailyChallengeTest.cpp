// The daily challenge over several days on the game's clock: tries, the chain's runs, a level killed with the app,
// the chest paid once across a restart, and the day roll-over's groups.

#include "GameFixture.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/events/daily/DailyEventMapManegr.h"

namespace {

constexpr int kDay = 86400;
constexpr int kDailyKind = DailyEventMapManegr::kForcedQuitKind;

class DailyChallengeTest : public qbgame::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LevelManager::getInstance().setLevelCountSource([] { return 300; });
        LevelManager::getInstance().load();
        UserProperties::getInstance().dailyEvent.unlockLevel = 31;
        UserProperties::getInstance().dailyEvent.reward = {{ItemType_Gold, 100}, {ItemType_Prop1, 1}};
        daily().loadData();
    }
    void TearDown() override {
        LevelManager::getInstance().setLevelCountSource({});
        GameTest::TearDown();
    }
    static DailyEventMapManegr& daily() { return DailyEventMapManegr::getInstance(); }
    void restartDaily() {
        restart();
        daily().loadData();
    }
    // A daily level from its start to its win, as the pre-level dialog, the level flow and the win form drive it.
    static void winLevel(int step, int stars) {
        daily().minusCount();
        daily().addEnterCount();
        daily().setLevelStarCount(step, stars);
        daily().setUnLockLvNum(step + 1);
    }
};

TEST_F(DailyChallengeTest, ADayOfRunsAKilledLevelAndTheChestPaidOnce) {
    daily().refreshData();
    EXPECT_EQ(daily().freeTries(), 3);
    EXPECT_EQ(daily().getUnLockLvNum(), 0);
    EXPECT_EQ(daily().group(), 0) << "the very first roll-over does not advance the group";

    // A run: a won level costs no try.
    daily().setUnLockLvNum(1);
    winLevel(1, 3);
    EXPECT_EQ(daily().freeTries(), 3);
    EXPECT_EQ(daily().getLevelCode(), 30002);

    // The second level dies with the app: its try is gone and the next opening of the map resets the run.
    daily().minusCount();
    EXPECT_TRUE(data().isForcedRretreat(kDailyKind));
    restartDaily();
    EXPECT_EQ(daily().freeTries(), 2);
    EXPECT_TRUE(daily().isForcedRretreat());
    daily().enterEventMap();
    EXPECT_EQ(daily().getUnLockLvNum(), 0);
    EXPECT_FALSE(data().isForcedRretreat(kDailyKind));
    EXPECT_EQ(daily().getLevelStarCount(1), 3) << "the won level keeps its stars";

    // A lost level sends the run back and keeps the try spent; the best stars stay.
    daily().setUnLockLvNum(1);
    winLevel(1, 2);
    daily().minusCount();
    daily().setUnLockLvNum(0);
    EXPECT_EQ(daily().freeTries(), 1);
    EXPECT_EQ(daily().getLevelStarCount(1), 3);

    // The whole chain: five wins reach the chest.
    daily().setUnLockLvNum(1);
    for (int step = 1; step <= 5; ++step)
        winLevel(step, 1);
    EXPECT_EQ(daily().getUnLockLvNum(), DailyEventMapManegr::kChestIndex);
    EXPECT_TRUE(daily().isChainDone());
    EXPECT_EQ(daily().freeTries(), 1);

    // The chest, paid once: not again on a second press, nor after a restart.
    const int gold = data().getGold();
    EXPECT_TRUE(daily().isChestDue());
    EXPECT_TRUE(daily().claimChest({}).granted);
    EXPECT_EQ(data().getGold(), gold + 100);
    EXPECT_EQ(data().getProp(GamePropsType(0)), 1);
    EXPECT_FALSE(daily().claimChest({}).granted);
    restartDaily();
    EXPECT_TRUE(daily().isChainDone());
    EXPECT_FALSE(daily().claimChest({}).granted);
    EXPECT_EQ(data().getGold(), gold + 100);

    // The next day: three tries, the next group, a fresh chain with no stars; several days later one group more.
    advanceSeconds(kDay);
    daily().refreshData();
    EXPECT_EQ(daily().freeTries(), 3);
    EXPECT_EQ(daily().group(), 1);
    EXPECT_FALSE(daily().isChainDone());
    EXPECT_FALSE(daily().isChestDue());
    EXPECT_EQ(daily().getLevelStarCount(1), 0);
    daily().refreshData();
    EXPECT_EQ(daily().group(), 1) << "the same day rolls nothing";
    advanceSeconds(5 * kDay);
    restartDaily();
    daily().refreshData();
    EXPECT_EQ(daily().group(), 2);
}

TEST_F(DailyChallengeTest, ARunWithoutTriesSpendsAndReturnsNothing) {
    daily().refreshData();
    // Three lost levels, each followed by the way back to the daily map.
    for (int i = 0; i < 3; ++i) {
        daily().minusCount();
        daily().setUnLockLvNum(0);
        daily().enterEventMap();
    }
    EXPECT_EQ(daily().freeTries(), 0);
    // A run started by video: its level spends nothing, so its win returns nothing.
    daily().setUnLockLvNum(1);
    daily().minusCount();
    EXPECT_FALSE(daily().isLevelEntered());
    daily().addEnterCount();
    EXPECT_EQ(daily().freeTries(), 0);
    EXPECT_EQ(daily().videoTries(), 0);
}

TEST_F(DailyChallengeTest, GroupsRotateAndBestResultsKeepTheirRange) {
    daily().refreshData();
    for (int day = 1; day <= DailyEventMapManegr::kGroups; ++day) {
        advanceSeconds(kDay);
        daily().refreshData();
    }
    EXPECT_EQ(daily().group(), 0) << "group 9 is followed by group 0";
    for (int level : {0, 6, -1}) {
        daily().setLevelScore(level, 500);
        EXPECT_EQ(daily().getLevelScore(level), 0) << level;
    }
    daily().setLevelScore(5, 500);
    daily().setLevelScore(5, 300);
    EXPECT_EQ(daily().getLevelScore(5), 500);
    restartDaily();
    EXPECT_EQ(daily().getLevelScore(5), 500);
    EXPECT_EQ(onDisk("DailyEventLevelScore"), "0,0,0,0,500,");
    daily().checkNewUnlock(30);
    EXPECT_FALSE(daily().newUnlock);
    daily().checkNewUnlock(31);
    EXPECT_TRUE(daily().newUnlock);
}

} // namespace
