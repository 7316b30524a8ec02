// Star chests through their life: the three fixed chests, then the weighted draw, the counters and the carried-over
// stars kept across a restart, and each chest's reward shown in the reward pop-up.

#include "MetaFeatureFixture.h"

#include "Classes/features/starchest/StarAwardModule.h"
#include "engine/core/Random.h"

namespace {

using qbfeatures::FeatureTest;

// Opens chests by calling StarAwardModule directly and checks the returned reward against the
// gold, the two saved counters, the events sent and the pop-up. The weighted draw is checked by
// replaying the random generator from the same seed, and the star counts are read from the same
// award table. The tests share the saved counters through opened() and saved(). Each pop-up has to
// be gone before the next chest is opened, or a check could see the earlier one.
class StarChestTest : public FeatureTest {
protected:
    static int opened() { return data().getNewSaveData(GameNewSaveData_StarBoxLimit); }
    static int saved() { return data().getNewSaveData(GameNewSaveData_SaveStarNum); }
    // Nothing is tapped: the pop-up has to leave by itself within the four seconds.
    void closePopup() {
        seconds(4);
        EXPECT_EQ(popup(zorm::UIFormMailTip::kForm), nullptr);
    }
};

TEST_F(StarChestTest, TheFirstThreeAreFixedThenTheTableDrawsAndTheCounterStopsAtFour) {
    const int gold = data().getGold();
    bool ranFirst = false;
    // The 4 is the number of stars carried over, read back below through saved(). The flag is read
    // straight after the call, so the continuation has to run inside rewardCallback and not on a
    // later tick.
    RewardInfo first = StarAwardModule::rewardCallback(4, [&ranFirst] {
        ranFirst = true;
        EXPECT_EQ(popup(zorm::UIFormMailTip::kForm), nullptr) << "the continuation runs before the pop-up";
    });
    EXPECT_TRUE(ranFirst);
    EXPECT_EQ(first, RewardInfo(ItemType_Gold, 30));
    EXPECT_EQ(data().getGold(), gold + 30);
    EXPECT_EQ(saved(), 4);
    EXPECT_EQ(opened(), 1);
    EXPECT_TRUE(sent("coins_get action,starbox_30"));
    auto* shown = dynamic_cast<zorm::UIFormMailTip*>(popup(zorm::UIFormMailTip::kForm));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->shownList(), std::vector<RewardInfo>{first});
    closePopup();

    advanceSeconds(7200);
    restartGame();
    EXPECT_EQ(opened(), 1);
    EXPECT_EQ(saved(), 4);
    EXPECT_EQ(StarAwardModule::rewardCallback(0), RewardInfo(ItemType_Gold, 70));
    closePopup();
    // The two gold chests before this may have left events here, which would spoil the check that
    // energy sends none.
    hostEvents_.clear();
    EXPECT_EQ(StarAwardModule::rewardCallback(0), RewardInfo(ItemType_FreePowerMinutes, 60));
    EXPECT_TRUE(hostEvents_.empty()) << "no coins event for energy";
    closePopup();
    const auto* table =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDStarAwardData>(zorm::RunDataManager::STAR_AWARD);
    ASSERT_NE(table, nullptr);
    // Indexes 3 to 6 are the fourth to seventh chests. The fourth brings the counter to its limit
    // and the others leave it there, also after the restart.
    for (int chest = 3; chest < 7; ++chest) {
        const RewardInfo reward = StarAwardModule::rewardCallback(0);
        bool fromTable = false;
        for (const auto& rewards : table->awards())
            fromTable = fromTable || (!rewards.empty() && rewards.front() == reward);
        EXPECT_TRUE(fromTable);
        EXPECT_EQ(opened(), StarAwardModule::kLastCounted);
        closePopup();
    }
    restartGame();
    EXPECT_EQ(opened(), StarAwardModule::kLastCounted);
}

// The draw takes the first row whose running sum of weights reaches r; r = 0 takes the head of the table.
TEST_F(StarChestTest, TheDrawIsTheFirstRunningSumToReachIt) {
    const auto* table =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDStarAwardData>(zorm::RunDataManager::STAR_AWARD);
    ASSERT_NE(table, nullptr);
    int sum = 0;
    for (int w : table->weights())
        sum += w;
    // The loop below relies on this total: if r could exceed it, no row would be reached and the
    // index would run past the end of the awards.
    EXPECT_EQ(sum, 100);
    for (long seed = 0; seed < 40; ++seed) {
        // Seeding twice with the same value lets the test learn r before chestReward draws it.
        // This holds only while that draw is the first use of the generator inside chestReward.
        eng::random::srand48(seed);
        const int r = static_cast<int>(eng::random::lrand48() % StarAwardModule::kDrawRange);
        eng::random::srand48(seed);
        const RewardInfo reward = StarAwardModule::chestReward(StarAwardModule::kFixedChests);
        int running = 0;
        std::size_t expected = 0;
        for (; expected < table->weights().size(); ++expected) {
            running += table->weights()[expected];
            // With weights 30 and 20, r = 30 still takes the first row and r = 31 takes the
            // second, because 50 is the first sum to reach it.
            if (running >= r)
                break;
        }
        EXPECT_EQ(reward, table->awards()[expected].front()) << "r " << r;
    }
}

TEST_F(StarChestTest, NoChestNeedsMoreThanThirtyStars) {
    const auto* table =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDStarAwardData>(zorm::RunDataManager::STAR_AWARD);
    ASSERT_NE(table, nullptr);
    for (int chest = -1; chest < 10; ++chest) {
        EXPECT_LE(table->getNeedStarCount(chest), zorm::RDStarAwardData::kMaxNeedStars);
        EXPECT_GT(table->getNeedStarCount(chest), 0);
    }
    // An index before the table and one far beyond it both get a usable count, 30, instead of zero
    // or a failure.
    EXPECT_EQ(table->getNeedStarCount(-1), 30);
    EXPECT_EQ(table->getNeedStarCount(50), 30);
}

} // namespace
