// The sign-in form in play: today's claim grants once, whether tapped twice or followed by a late video result, a
// reopened form the same day offers nothing, and the next day's claim is the next step of the ladder.

#include "ScreenFormsFixture.h"

#include "Classes/board/LevelProgressStore.h"
#include "Classes/features/signin/SignInManager.h"

namespace {

using qbfeatures::ScreenFormsTest;
using zorm::UIFormDailySignIn;

// Plays the form through taps and the video callback, then checks the sign-in manager's progress
// and the player's gold. The manager is a singleton that outlives a form, so after
// restartScreens() a test calls load() again before it opens the next one. Expected gold is worked
// out from the day's own reward list, so the checks follow that list when it changes.
class SignInFormsTest : public ScreenFormsTest {
protected:
    void SetUp() override {
        ScreenFormsTest::SetUp();
        sign().load();
    }
    static SignInManager& sign() { return SignInManager::getInstance(); }
    // Days count from 0, so coinsOf(0) belongs to the claim that takes progress from 0 to 1.
    // Rewards other than gold add nothing.
    static int coinsOf(int day) {
        int coins = 0;
        for (const auto& reward : sign().rewardsOfDay(day))
            coins += reward.item == ItemType_Gold ? reward.num : 0;
        return coins;
    }
    UIFormDailySignIn* openForm() {
        auto* form = open<UIFormDailySignIn>(UIFormDailySignIn::kForm);
        seconds(1);
        return form;
    }
};

TEST_F(SignInFormsTest, TodaysClaimIsGrantedOnceAndALateVideoAfterItPaysNothing) {
    const int gold = data().getGold();
    auto* form = openForm();
    ASSERT_NE(form, nullptr);
    for (int day = 0; day < SignInManager::kDays; ++day)
        EXPECT_FALSE(
            form->getChildByName("or" + std::to_string(UIFormDailySignIn::kFirstDay + day))->getChildren().empty())
            << "day " << day;
    ASSERT_TRUE(press(form, UIFormDailySignIn::kRowForm, "bt7"));
    EXPECT_TRUE(sign().isTodaySignIn7DaysOver());
    EXPECT_EQ(sign().progress(), 1);
    EXPECT_EQ(data().getGold(), gold + coinsOf(0));
    EXPECT_FALSE(form->isTouchEnable()) << "the form takes no second tap";
    press(form, UIFormDailySignIn::kRowForm, "bt7");
    // A late result is tried by two routes, a direct call on the form and the named refresh
    // function. The ticks after them let deferred work run before the totals are compared.
    form->saveData(2, false);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(UIFormDailySignIn::kVideoRefresh, false);
    ticks(2);
    EXPECT_EQ(sign().progress(), 1) << "a late video neither advances the ladder";
    EXPECT_EQ(data().getGold(), gold + coinsOf(0)) << "nor pays the next day";

    // The game ends during the reward pop-up; the same day's form shows the ladder without buttons.
    restartScreens();
    sign().load();
    EXPECT_TRUE(sign().isTodaySignIn7DaysOver());
    auto* again = openForm();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->getChildByName(UIFormDailySignIn::kButtons)->getChildren().empty());
    EXPECT_EQ(data().getGold(), gold + coinsOf(0));
}

TEST_F(SignInFormsTest, TheVideoDoublesTodayAndTheNextDayClaimsTheNextStep) {
    const int gold = data().getGold();
    ASSERT_NE(openForm(), nullptr);
    // No button is tapped: this call alone makes the claim, so a first day of 50 coins would pay
    // 100.
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(UIFormDailySignIn::kVideoRefresh, false);
    ticks(2);
    EXPECT_EQ(data().getGold(), gold + 2 * coinsOf(0));
    EXPECT_TRUE(sent("video action,sign_success"));
    closeAll();

    // Exactly one day. A longer gap would skip a day and send the ladder back to its start, and
    // progress after the tap would be 1.
    advanceSeconds(86400);
    restartScreens();
    sign().load();
    auto* next = openForm();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(press(next, UIFormDailySignIn::kRowForm, "bt7"));
    EXPECT_EQ(sign().progress(), 2);
    EXPECT_EQ(data().getGold(), gold + 2 * coinsOf(0) + coinsOf(1));
}

} // namespace
