// The battle pass through a season on the game's clock: points from newest wins, tiers claimed on both tracks, the
// paid pass bought with no form open, a restart in the middle, and the season's end.

#include "FeatureFixture.h"
#include "PayTestSupport.h"

#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/shop/PaymentLogic.h"

namespace qbgame {
namespace {

// 28 days come to 2,419,200 seconds. The tests hand this to liveTag as the time left, and a later
// run of the same season passes a smaller figure, such as 3600 less for one hour gone by.
constexpr int kSeasonSeconds = 28 * 86400;
constexpr int kSeason = 2;

class BattlePassTest : public FeatureTest {
protected:
    // The base fixture comes first, then the recording host takes over the bridge with a pointer
    // to calls_, so that calls made from load() onwards are already counted by sent(). load()
    // comes last because it should see both the host and the unlocked level 60.
    void SetUp() override {
        FeatureTest::SetUp();
        bridge::setHost(std::make_unique<PayRecordingHost>(&hostConfig_, &calls_));
        setUnlocked(60);
        pass().load();
    }
    static NewBattlePassManager& pass() { return NewBattlePassManager::getInstance(); }
    // The manager is a singleton that outlives the simulated run, so load() has to follow newRun()
    // to bring its fields back to what was stored.
    void startAgain() {
        newRun();
        pass().load();
    }
    // An entry counts only when its whole text is equal, so the expected string needs the
    // "trackEvent" prefix, the event name and the parameters exactly as the host records them.
    int sent(const std::string& call) const { return static_cast<int>(std::count(calls_.begin(), calls_.end(), call)); }
    // Points up to the first point of tier `tier` (its cumulative points).
    static void reachTier(int tier) {
        // Adding only the difference lands the total exactly on the tier's cumulative points,
        // whatever was earned before. With 2 points held and a tier at N, it adds N - 2. save()
        // then makes the total survive a following startAgain().
        pass().addCurrentCollection(pass().getBattlePassReward(tier).cumulativePoints - pass().points(), false);
        pass().save();
    }

    std::vector<std::string> calls_;
};

TEST_F(BattlePassTest, ASeasonCountsClaimsBuysAcrossARestartAndEnds) {
    liveTag(NewBattlePassManager::kNewTag, kSeasonSeconds, kSeason);
    ASSERT_TRUE(pass().isNewVariant());
    ASSERT_TRUE(pass().isBattlePassEnable());
    EXPECT_EQ(sent("trackEvent battlepass action,unclock_user"), 1);
    EXPECT_EQ(pass().points(), 1) << "a season starts with one point";

    pass().onNewestLevelWon();
    EXPECT_EQ(pass().points(), 2);
    EXPECT_FALSE(pass().isJudgeLevel());
    EXPECT_FALSE(pass().claimTier(0, false).granted) << "tier 0 is not reached";

    // The next run: the same season keeps the points.
    startAgain();
    // The tag comes back with the same season number and an hour less on its clock, which is what
    // lets the 2 points stay.
    liveTag(NewBattlePassManager::kNewTag, kSeasonSeconds - 3600, kSeason);
    EXPECT_EQ(pass().points(), 2);
    reachTier(0);
    int before = gold();
    const auto& tier0 = pass().getBattlePassReward(0);
    EXPECT_TRUE(pass().claimTier(0, false).granted);
    // Measuring the claim as a gold difference relies on tier 0's first free reward being coins.
    // If the tier had no free reward, at(0) would throw instead of reading past the end.
    EXPECT_EQ(gold() - before, tier0.freeRewards.at(0).num);
    EXPECT_FALSE(pass().claimTier(0, false).granted) << "a second tap";
    EXPECT_FALSE(pass().claimTier(0, true).granted) << "the paid track is closed";

    // The paid pass is bought while no pass form is open; the purchase itself opens the paid track for good.
    auto& payments = PaymentLogic::getInstance();
    payments.reset();
    payments.init();
    payments.load();
    payments.pay(NewBattlePassManager::kPayId);
    // The first argument is the result code, and 0 has to count as a completed purchase for the
    // next check to hold. No form exists here, so the paid flag must be set by the purchase
    // handling itself.
    payments.onPurchaseResult(0, NewBattlePassManager::kPayId);
    EXPECT_TRUE(pass().paid);
    startAgain();
    liveTag(NewBattlePassManager::kNewTag, kSeasonSeconds - 7200, kSeason);
    EXPECT_TRUE(pass().paid);
    EXPECT_TRUE(pass().getBattlePassReward(0).freeClaimed);
    // The free reward of tier 0 is already claimed and the points stop exactly at that tier, so
    // the only thing left to pick up is its paid reward. Once that is claimed below, the same
    // question must answer false.
    EXPECT_TRUE(pass().hasRewardCanPickup());
    before = gold();
    EXPECT_TRUE(pass().claimTier(0, true).granted);
    EXPECT_EQ(gold() - before, tier0.paidRewards.at(0).num);
    EXPECT_FALSE(pass().claimTier(0, true).granted);
    EXPECT_FALSE(pass().hasRewardCanPickup());
    // rfind with position 0 can match only at the very start, so this is a prefix test: tier 0
    // claimed, tier 1 not. The flags after the second one are not checked.
    EXPECT_EQ(onDisk(NewBattlePassManager::kPaidFlagsKey).rfind("true,false,", 0), 0u);
    // PaymentLogic is shared by the whole process, so it is reset here to keep this purchase out
    // of later tests.
    payments.reset();

    // The season's last second: everything starts again and the pass pages are told.
    ActConfig::getInstance().setActSurplusTime(NewBattlePassManager::kNewTag, 1);
    // Each call takes one second off, so a surplus of 1 reaches 0 here and this single tick ends
    // the season.
    pass().runTimeCutdown();
    EXPECT_FALSE(pass().isBattlePassOpen());
    EXPECT_EQ(pass().points(), 1);
    EXPECT_FALSE(pass().paid);
    EXPECT_FALSE(pass().getBattlePassReward(0).freeClaimed);
    EXPECT_TRUE(pass().isJudgeLevel());
    EXPECT_TRUE(refreshed(NewBattlePassManager::kRefreshEnable));
    // The cleared values must be on disk as well as in memory, or the next load() would bring back
    // the old points and the paid pass.
    EXPECT_EQ(onDisk(NewBattlePassManager::kPointsKey), "1");
    EXPECT_EQ(onDisk(NewBattlePassManager::kPaidKey), "false");
}

TEST_F(BattlePassTest, AnAdditionSendsTheFirstTierItCrossesAndExtraLevelsRefillTheCase) {
    liveTag(NewBattlePassManager::kNewTag, kSeasonSeconds, kSeason);
    const int toTier1 = pass().getBattlePassReward(1).cumulativePoints - pass().points();
    // This one addition passes tier 0 and lands exactly on tier 1, yet only the event for tier 0
    // goes out.
    pass().addCurrentCollection(toTier1, true);
    EXPECT_EQ(sent("trackEvent event_battlepass action,tier_coin_0"), 1);
    EXPECT_EQ(sent("trackEvent event_battlepass action,tier_coin_1"), 0);
    EXPECT_EQ(pass().lastAddition, toTier1);

    // A bought tier adds the points its tier needs, as bought with coins.
    pass().checkNowBattlePassInfo();
    // The info is copied before the purchase because buying moves the current tier on. Asked for
    // afterwards, it would describe the following tier and the checks on need and tier number
    // would compare the wrong values.
    const auto bought = pass().getBattlePassInfo(false);
    const int pointsBefore = pass().points();
    pass().buyCurrentTier();
    EXPECT_EQ(pass().points() - pointsBefore, bought.currentNeed);
    EXPECT_EQ(pass().boughtTier, bought.currentTier);
    EXPECT_TRUE(pass().boughtTierFlag);
    // Points that were bought are not reported as an addition, so the value left by the earlier
    // call, toTier1, must be back at 0.
    EXPECT_EQ(pass().lastAddition, 0);
    EXPECT_EQ(sent("trackEvent event_battlepass action,tier_coin_2"), 1);
    EXPECT_EQ(onDisk(NewBattlePassManager::kPointsKey), std::to_string(pass().points()));

    // Tiers are numbered from 0, so the last one is tierCount() - 1. Wins count as extra levels
    // only after the pass is complete.
    reachTier(pass().tierCount() - 1);
    ASSERT_TRUE(pass().isBattlePassComplete());
    pass().setIsBpCaseOpen(true);
    // The case is set open first so that a change can be seen. Nine extra wins leave it open and
    // the tenth closes it again.
    for (int win = 1; win <= 9; ++win)
        pass().onNewestLevelWon();
    EXPECT_TRUE(pass().isBpCaseOpen());
    pass().onNewestLevelWon();
    EXPECT_EQ(pass().extraLevels(), 10);
    EXPECT_FALSE(pass().isBpCaseOpen());
    for (int win = 0; win < 100; ++win)
        pass().onNewestLevelWon();
    // 110 extra wins have been played by now, so the counter must have stopped at its cap. The
    // next check shows that these wins add no points beyond the last tier.
    EXPECT_EQ(pass().extraLevels(), NewBattlePassManager::kMaxExtraLevels);
    EXPECT_EQ(pass().points(), pass().getBattlePassReward(pass().tierCount() - 1).cumulativePoints);

    pass().checkNowBattlePassInfo();
    const auto info = pass().getBattlePassInfo(false);
    // With every tier reached, the current tier is one past the last valid index, so it must not
    // be used to look up a tier.
    EXPECT_EQ(info.currentTier, pass().tierCount());
    EXPECT_EQ(info.claimTier, 1) << "the earliest reached tier from 1 on with its free reward waiting";
}

TEST_F(BattlePassTest, APlayerNearTheEndOfTheLevelsJoinsOnlyOnceTheFlagIsCleared) {
    liveTag(NewBattlePassManager::kNewTag, kSeasonSeconds, kSeason);
    struct Case {
        int levels, unlocked;
        bool judge, unlock;
    };
    // With the flag set, 250 levels (202 beyond level 48) unlock the pass and 240 (192 beyond) do
    // not. Clearing the flag admits the player with 240. Level 47 is refused even with the flag
    // cleared and 300 levels, so the level requirement stands apart from the flag.
    const Case cases[] = {
        {250, 48, true, true},
        {240, 48, true, false},
        {240, 48, false, true},
        {300, 47, false, false},
    };
    for (const auto& c : cases) {
        // The count is captured by value, so a source that is kept after the loop does not refer
        // back to the case table.
        levels().setLevelCountSource([n = c.levels] { return n; });
        levels().load();
        setUnlocked(c.unlocked);
        pass().setJudgeLevel(c.judge);
        EXPECT_EQ(pass().isBattlePassUnlock(), c.unlock) << c.levels << " levels, level " << c.unlocked;
    }
}

TEST_F(BattlePassTest, TheCountdownShowsDaysNearWholeDaysAndDaysAndHoursElse) {
    liveTag(NewBattlePassManager::kNewTag, kSeasonSeconds, kSeason);
    // The text is made after the tick. 172801 becomes 172800, exactly two days, and shows "2days";
    // 90000 becomes 89999, a day and less than an hour, and shows "1day"; 90001 becomes 90000 and
    // shows "1d 1h". Hours appear only when at least one whole hour is left over.
    const std::pair<int, const char*> cases[] = {
        {172801, "2days"}, {86401, "1day"}, {90000, "1day"}, {90001, "1d 1h"}, {172800, "1d 23h"}};
    for (const auto& [left, text] : cases) {
        ActConfig::getInstance().setActSurplusTime(NewBattlePassManager::kNewTag, left);
        pass().runTimeCutdown();
        EXPECT_EQ(pass().countdownText(), text) << left;
        EXPECT_EQ(ActConfig::getInstance().getActSurplusTime(NewBattlePassManager::kNewTag), left - 1);
    }
}

TEST_F(BattlePassTest, EachTipShowsOnceASeasonAtItsThreshold) {
    struct Case {
        const char* tag;
        int left;
        bool openingShown;
        const char* form;
        int hours;
    };
    // The opening tip goes before the countdown tips. Thresholds include their own second: 4 hours
    // left gives the 4-hour tip, one second more still gives the 24-hour one. The new pass has
    // nothing at five days, while the old one also has a 72-hour tip.
    const Case cases[] = {
        {NewBattlePassManager::kNewTag, 5 * 86400, false, "nps_ftips", 0},
        {NewBattlePassManager::kNewTag, 5 * 86400, true, "", 0},
        {NewBattlePassManager::kNewTag, 86400, true, "nps_countd", 24},
        {NewBattlePassManager::kNewTag, 4 * 3600 + 1, true, "nps_countd", 24},
        {NewBattlePassManager::kNewTag, 4 * 3600, true, "nps_countd", 4},
        {NewBattlePassManager::kOldTag, 5 * 86400, false, "ps_ftips", 0},
        {NewBattlePassManager::kOldTag, 72 * 3600, true, "ps_countd", 72},
        {NewBattlePassManager::kOldTag, 72 * 3600 + 1, true, "", 0},
        {NewBattlePassManager::kOldTag, 3600, true, "ps_countd", 4},
    };
    for (const auto& c : cases) {
        ActConfig::getInstance().reset();
        activity_resets::registerAll();
        liveTag(c.tag, c.left, kSeason);
        pass().setIsPopedBattlePassOpenTips(c.openingShown);
        // An earlier case may have marked one of these as shown, which would hide the tip expected
        // from this one.
        for (int hours : {72, 24, 4})
            pass().setPopedTips(hours, false);
        const PassTip tip = pass().dueTip();
        EXPECT_EQ(tip.form, c.form) << c.tag << " " << c.left;
        EXPECT_EQ(tip.hours, c.hours) << c.tag << " " << c.left;
        if (tip.hours > 0) {
            pass().setPopedTips(tip.hours, true);
            // With one hour left, marking only the 4-hour tip is enough to silence dueTip(),
            // although 72 and 24 are still unmarked. A threshold already shown does not fall back
            // to a wider one.
            EXPECT_EQ(pass().dueTip().form, "") << "shown once";
        }
    }
}

TEST_F(BattlePassTest, StoredFlagsReadBackWhateverTheirLength) {
    // "true" and "1" read as set, while "0" and an empty entry read as not set but still take up a
    // tier's place. The paid list has one entry, so tiers after the first read as unclaimed.
    restartWith({{NewBattlePassManager::kFreeFlagsKey, "true,0,,1,false,true,true,true,true,true,true,true,"},
                 {NewBattlePassManager::kPaidFlagsKey, "true,"},
                 {NewBattlePassManager::kTipsKey, "4-true,24,72-false,"}});
    pass().load();
    const bool expected[] = {true, false, false, true, false, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pass().getBattlePassReward(i).freeClaimed, expected[i]) << i;
    EXPECT_TRUE(pass().getBattlePassReward(0).paidClaimed);
    EXPECT_FALSE(pass().getBattlePassReward(1).paidClaimed);
    // The tips are stored as hours-flag pairs. 24 has no flag and 48 is not in the list, and both
    // read as false.
    EXPECT_TRUE(pass().getIsCanPopTips(4));
    EXPECT_FALSE(pass().getIsCanPopTips(24));
    EXPECT_FALSE(pass().getIsCanPopTips(48));
}

} // namespace
} // namespace qbgame
