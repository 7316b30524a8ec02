// The seven-day sign-in ladder across days and restarts: what is due, what a claim grants, when the ladder starts
// again.

#include "FeatureFixture.h"

#include "Classes/features/signin/SignInManager.h"

namespace qbgame {
namespace {

class SignInTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        setUnlocked(30);
        sign().load();
    }
    static SignInManager& sign() { return SignInManager::getInstance(); }
    // The next start of the game, `days` local days later.
    void startAfterDays(int days) {
        advanceSeconds(86400LL * days);
        newRun();
        sign().load();
    }
    // The coins the day's remote list gives ("sign" of the shipped defaults: days 1, 3, 5 and 7 give coins).
    static int coinsOf(int day) {
        int coins = 0;
        for (const auto& reward : sign().rewardsOfDay(day))
            if (reward.item == ItemType_Gold)
                coins += reward.num;
        return coins;
    }
};

TEST_F(SignInTest, SevenDaysInARowFillTheLadderAndTheEighthStartsItAgain) {
    EXPECT_EQ(sign().progress(), 0);
    EXPECT_TRUE(sign().isOffered(2, 30));
    EXPECT_FALSE(sign().isOffered(1, 30)) << "only from the day's second map entry";
    EXPECT_FALSE(sign().isOffered(2, 21)) << "only above the record's unlock level";

    for (int day = 0; day < SignInManager::kDays; ++day) {
        const int before = gold();
        EXPECT_TRUE(sign().claimToday(1).granted) << day;
        EXPECT_EQ(gold() - before, coinsOf(day)) << day;
        EXPECT_EQ(sign().progress(), day + 1);
        EXPECT_FALSE(sign().claimToday(1).granted) << "a second tap the same day";
        EXPECT_FALSE(sign().isOffered(2, 30));
        // The same day, after a restart: nothing to do.
        startAfterDays(0);
        EXPECT_EQ(sign().progress(), day + 1);
        EXPECT_TRUE(sign().isTodaySignIn7DaysOver());
        EXPECT_FALSE(sign().claimToday(1).granted) << "a late result after a restart";
        startAfterDays(1);
    }
    // The eighth day starts a new ladder.
    EXPECT_EQ(sign().progress(), 0);
    EXPECT_TRUE(sign().isOffered(2, 30));
    EXPECT_EQ(sign().lastDay(), TimeSystem::getInstance()->getDays() - 1);
}

TEST_F(SignInTest, AMissedDaySendsTheLadderBackToDayOne) {
    for (int day = 0; day < 3; ++day) {
        ASSERT_TRUE(sign().claimToday(1).granted);
        startAfterDays(1);
    }
    // Day 4: due, and left unsigned. On day 5 the ladder is back at day 1.
    EXPECT_EQ(sign().progress(), 3);
    EXPECT_TRUE(sign().isOffered(2, 30));
    startAfterDays(1);
    EXPECT_EQ(sign().progress(), 0);
    const int before = gold();
    ASSERT_TRUE(sign().claimToday(1).granted);
    EXPECT_EQ(gold() - before, coinsOf(0));
}

TEST_F(SignInTest, TheVideoDoublesTheDayAndIsKeptAcrossAKill) {
    const int before = gold();
    ASSERT_TRUE(sign().claimToday(2).granted);
    EXPECT_EQ(gold() - before, 2 * coinsOf(0));
    EXPECT_FALSE(sign().claimToday(1).granted) << "the plain button after the video";
    // Killed right after the claim's tick: the coins and the step are on disk together.
    startAfterDays(0);
    EXPECT_EQ(data().getGold(), before + 2 * coinsOf(0));
    EXPECT_EQ(sign().progress(), 1);
    EXPECT_EQ(onDisk(SignInManager::kFirstSignInKey), "false");
}

TEST_F(SignInTest, ADayOfOneHourCopiesGrantsThem) {
    auto& remote = UserProperties::getInstance().sign.reward;
    const auto saved = remote;
    remote[0].clear();
    stringToReward("41-2,45-1", remote[0]);
    const int hammers = data().getHaving(ItemType_Prop1, true);
    const int exchanges = data().getHaving(ItemType_Prop6, true);
    ASSERT_TRUE(sign().claimToday(1).granted);
    EXPECT_EQ(data().getHaving(ItemType_Prop1, true) - hammers, 2);
    EXPECT_EQ(data().getHaving(ItemType_Prop6, true) - exchanges, 1);
    remote = saved;
}

TEST_F(SignInTest, EditorDaysStandInForMissingRemoteListsAndHoldOneHourCopies) {
    // The shipped editor rows: seven days, the last with three rewards.
    for (int day = 0; day < SignInManager::kDays; ++day) {
        ASSERT_NE(sign().getRewardByDays(day), nullptr);
        EXPECT_FALSE(sign().getRewardByDays(day)->empty()) << day;
    }
    EXPECT_EQ(sign().getRewardByDays(6)->size(), 3u);
    EXPECT_EQ(sign().getRewardByDays(7), nullptr);
    EXPECT_EQ(sign().getRewardByDays(-1), nullptr);

    auto& remote = UserProperties::getInstance().sign.reward;
    const auto saved = remote;
    remote.resize(2);
    EXPECT_EQ(sign().rewardsOfDay(1), saved[1]);
    EXPECT_EQ(sign().rewardsOfDay(4), *sign().getRewardByDays(4));
    remote = saved;
}

} // namespace
} // namespace qbgame
