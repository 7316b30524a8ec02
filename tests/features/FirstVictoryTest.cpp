// First victory through its life on the game's clock: one counted win a day for six days, the claim in "daily_win",
// a restart between the sixth win and the claim, and the activity's end.

#include "MetaFeatureFixture.h"

namespace {

using qbfeatures::FeatureTest;
using zorm::UIFormFirstVictory;

constexpr int kDay = 86400;

class FirstVictoryTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        openActivity(FirstVictoryManager::kTag, 30 * kDay);
        fv().load();
    }
    static FirstVictoryManager& fv() { return FirstVictoryManager::getInstance(); }
    // A new day: the daily first-win marks go.
    void nextDay() {
        advanceSeconds(kDay);
        data().clearDailyFristReach();
    }
    UIFormFirstVictory* openForm(std::function<void()> then = {}) {
        auto* form =
            zq::UIManager::getInstance().popUpFormByNameTo<UIFormFirstVictory>(UIFormFirstVictory::kForm, false);
        if (form && then)
            form->setContinuation(std::move(then));
        return form;
    }
};

TEST_F(FirstVictoryTest, CountsTheDaysFirstQualifyingWinOnly) {
    EXPECT_FALSE(fv().countWin(false, 0)) << "an older main level does not count";
    EXPECT_TRUE(fv().countWin(false, 1)) << "any event level does";
    EXPECT_FALSE(fv().countWin(true, 0)) << "once a day";
    EXPECT_EQ(fv().getStreakTimes(), 1);
    nextDay();
    EXPECT_TRUE(fv().countWin(true, 0));
    EXPECT_EQ(fv().getStreakTimes(), 2);
    EXPECT_TRUE(sent("daily_win action,collect1"));
    EXPECT_TRUE(sent("daily_win action,collect2"));
}

TEST_F(FirstVictoryTest, SixDaysThenARestartThenTheClaimGrantsOnce) {
    for (int day = 0; day < 8; ++day) {
        fv().countWin(true, 0);
        nextDay();
    }
    EXPECT_EQ(fv().getStreakTimes(), FirstVictoryManager::kSteps) << "the seventh day adds nothing";
    EXPECT_TRUE(fv().isRewardDue());

    // The game dies before the form is seen: the claim is still due and the map still queues the form.
    restartGame();
    fv().load();
    EXPECT_TRUE(fv().isRewardDue());
    EXPECT_TRUE(fv().shouldQueueForm());
    EXPECT_TRUE(fv().shouldQueueForm()) << "again while it stays due";

    const int gold = data().getGold();
    int carriedOn = 0;
    UIFormFirstVictory* form = openForm([&carriedOn] { ++carriedOn; });
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isClaimDue());
    EXPECT_TRUE(shown(form, UIFormFirstVictory::kDueText));
    for (int step = 0; step < FirstVictoryManager::kSteps; ++step)
        EXPECT_TRUE(shown(form, UIFormFirstVictory::stepName(step)));
    form->getReward();
    seconds(0.7f);
    EXPECT_EQ(form->animationStage(), 1);
    seconds(2);
    EXPECT_EQ(popup(UIFormFirstVictory::kForm), nullptr) << "the form goes as the rewards come out";
    EXPECT_NE(popup(zorm::UIFormMailTip::kForm), nullptr);
    EXPECT_FALSE(fv().isRewardDue());
    int expected = 0;
    for (const RewardInfo& reward : FirstVictoryManager::rewardList())
        if (reward.item == ItemType_Gold)
            expected += reward.num;
    EXPECT_EQ(data().getGold(), gold + expected);
    EXPECT_EQ(carriedOn, 0) << "the opener goes on when the reward pop-up closes";
    seconds(5);
    EXPECT_EQ(popup(zorm::UIFormMailTip::kForm), nullptr);
    EXPECT_EQ(carriedOn, 1);

    restartGame();
    fv().load();
    EXPECT_FALSE(fv().isRewardDue());
    UIFormFirstVictory* again = openForm();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isClaimDue());
    again->getReward();
    seconds(3);
    EXPECT_EQ(data().getGold(), gold + expected) << "taken once";
}

TEST_F(FirstVictoryTest, ClosingBeforeSixWinsCarriesOnAtOnce) {
    fv().countWin(true, 0);
    int carriedOn = 0;
    UIFormFirstVictory* form = openForm([&carriedOn] { ++carriedOn; });
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isClaimDue());
    EXPECT_TRUE(shown(form, UIFormFirstVictory::kGoalText));
    EXPECT_TRUE(shown(form, UIFormFirstVictory::stepName(0)));
    EXPECT_FALSE(shown(form, UIFormFirstVictory::stepName(1)));
    zq::UIManager::getInstance().removePopUpFormByName(UIFormFirstVictory::kForm);
    ticks(2);
    EXPECT_EQ(carriedOn, 1);
}

TEST_F(FirstVictoryTest, TheLastSecondEndsItAndClearsTheCount) {
    openActivity(FirstVictoryManager::kTag, 3);
    for (int day = 0; day < 6; ++day) {
        fv().countWin(true, 0);
        data().clearDailyFristReach();
    }
    ASSERT_TRUE(fv().isRewardDue());
    refreshes_.clear();
    for (int s = 0; s < 3; ++s)
        fv().runTimeCutdown();
    EXPECT_EQ(fv().getStreakTimes(), 0);
    EXPECT_FALSE(fv().isRewardDue()) << "an unclaimed reward goes with its season";
    EXPECT_TRUE(refreshed("UpdateMapSaleProducts"));
    EXPECT_TRUE(refreshed("RefreshListView"));
    EXPECT_FALSE(fv().isStreakOpen());
    EXPECT_FALSE(fv().countWin(true, 0));
}

} // namespace
