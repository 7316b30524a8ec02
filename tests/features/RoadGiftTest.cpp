// Road gifts across a cycle on the game's clock: when a cycle is built, which chest a reached level claims within
// its window, and what a restart does to a reached chest.

#include "FeatureFixture.h"

#include "Classes/features/roadgift/RoadGiftManager.h"

namespace qbgame {
namespace {

class RoadGiftTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        gifts().load();
    }
    static RoadGiftManager& gifts() { return RoadGiftManager::getInstance(); }
    static int coinsOf(int kind) {
        int coins = 0;
        for (const auto& reward : RoadGiftManager::rewardsOf(kind))
            if (reward.item == ItemType_Gold)
                coins += reward.num;
        return coins;
    }
    // The map: the player wins up to `level`, the pop-up queue takes the chest standing there and its form claims it.
    bool reachAndClaim(int level) {
        setUnlocked(level);
        const int kind = gifts().takeReachedGift();
        return kind >= 0 && gifts().claimGift(kind).granted;
    }
};

TEST_F(RoadGiftTest, ACycleNeedsLevelRoomAndADaySinceTheLast) {
    struct Case {
        int unlocked, levelCount;
        bool built;
    };
    const Case cases[] = {{10, 300, false}, {11, 30, true}, {11, 22, false}, {18, 30, true}, {19, 30, false}};
    for (const auto& c : cases) {
        kv().setInt64ForKey(RoadGiftManager::kTimestampKey, 0);
        levels().setLevelCountSource([n = c.levelCount] { return n; });
        levels().load();
        setUnlocked(c.unlocked);
        gifts().load();
        EXPECT_EQ(gifts().refreshEveryCycle(), c.built) << c.unlocked << " of " << c.levelCount;
    }
    // The last case built nothing; 11 of 30 builds 13, 17 and 23, and no second cycle within the day.
    levels().setLevelCountSource([] { return 30; });
    levels().load();
    setUnlocked(11);
    ASSERT_TRUE(gifts().refreshEveryCycle());
    EXPECT_EQ(gifts().startLevel(), 11);
    EXPECT_EQ(gifts().gifts()[0].level, 13);
    EXPECT_EQ(gifts().gifts()[1].level, 17);
    EXPECT_EQ(gifts().gifts()[2].level, 23);
    advanceSeconds(86400);
    EXPECT_FALSE(gifts().refreshEveryCycle());
    advanceSeconds(1);
    EXPECT_TRUE(gifts().refreshEveryCycle());
}

TEST_F(RoadGiftTest, ChestsAreClaimedOnceWithinTheirWindowsAndAReachedOneIsGoneAfterARestart) {
    setUnlocked(11);
    ASSERT_TRUE(gifts().refreshEveryCycle());
    // The road gift form of the first chest shows an hour later and starts the windows then.
    advanceSeconds(3600);
    gifts().setTimestamp(eng::clock::nowSeconds());
    EXPECT_TRUE(gifts().isShowing());

    // 30 minutes later the first chest's level is reached: claimed once.
    advanceSeconds(1800);
    int before = gold();
    EXPECT_TRUE(reachAndClaim(13));
    EXPECT_EQ(gold() - before, coinsOf(0));
    EXPECT_FALSE(gifts().claimGift(0).granted) << "a second claim";
    EXPECT_EQ(gifts().takeReachedGift(), -1);
    EXPECT_EQ(onDisk(RoadGiftManager::kFlagsKey), "false,true,true,");

    // The second chest after 4 hours and a minute: its window has passed.
    advanceSeconds(4 * 3600 - 1800 + 60);
    before = gold();
    EXPECT_FALSE(reachAndClaim(17));
    EXPECT_EQ(gold(), before);

    // The third is reached inside its window and taken by the queue, but the game closes before its form claims it:
    // it is lost, and cannot be claimed twice.
    setUnlocked(23);
    EXPECT_EQ(gifts().takeReachedGift(), 2);
    // (The second chest's flag stays until a load or its level button notices its window has passed.)
    EXPECT_EQ(onDisk(RoadGiftManager::kFlagsKey), "false,true,false,");
    newRun();
    gifts().load();
    EXPECT_FALSE(gifts().gifts()[2].flag);
    EXPECT_EQ(gifts().takeReachedGift(), -1);
    EXPECT_FALSE(gifts().claimGift(2).granted);
    EXPECT_EQ(onDisk(RoadGiftManager::kLevelsKey), "13,17,23,");

    // The map stops showing chests 48 hours after the timestamp; a new cycle may start from a day after it.
    advanceSeconds(RoadGiftManager::kShowSeconds);
    EXPECT_FALSE(gifts().isShowing());
    EXPECT_TRUE(gifts().refreshEveryCycle());
}

TEST_F(RoadGiftTest, StoredChestsReadBackAndTheirWindowsCloseAtLoad) {
    setUnlocked(20);
    const int64_t start = eng::clock::nowSeconds() - 2 * 3600; // two hours ago
    restartWith({{RoadGiftManager::kStartLevelKey, "18"},
                 {RoadGiftManager::kLevelsKey, "20,24,30,99,"},
                 {RoadGiftManager::kFlagsKey, "true,true,0,true,"},
                 {RoadGiftManager::kTimestampKey, std::to_string(start)}});
    levels().load();
    gifts().load();
    EXPECT_EQ(gifts().startLevel(), 18);
    EXPECT_FALSE(gifts().gifts()[0].flag) << "its hour has passed, and its level is reached";
    EXPECT_TRUE(gifts().gifts()[1].flag);
    EXPECT_EQ(gifts().gifts()[1].level, 24);
    EXPECT_FALSE(gifts().gifts()[2].flag) << "\"0\" reads false";
    EXPECT_EQ(onDisk(RoadGiftManager::kFlagsKey), "false,true,false,");
}

} // namespace
} // namespace qbgame
