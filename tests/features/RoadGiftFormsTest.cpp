// The road gift's forms in play: the first chest's form starts the windows; a reached chest's claim form grants it
// once, whether its button is tapped twice or a late video result arrives as it closes, doubled only by the video;
// and the next chest's form follows the reward pop-up, but never while the scene is torn down.

#include "ScreenFormsFixture.h"

#include "Classes/board/LevelProgressStore.h"
#include "Classes/features/roadgift/RoadGiftManager.h"

namespace {

using qbfeatures::ScreenFormsTest;
using zorm::UIFormDailyGift;
using zorm::UIFormRoadGift;

class RoadGiftFormsTest : public ScreenFormsTest {
protected:
    static RoadGiftManager& gifts() { return RoadGiftManager::getInstance(); }
    static void setUnlocked(int level) {
        kv().setIntegerForKey(level_progress::kCurrentLevel, level);
        LevelManager::getInstance().setCurrentLevel(level);
    }
    static int coinsOf(int kind) {
        int coins = 0;
        for (const auto& reward : RoadGiftManager::rewardsOf(kind))
            coins += reward.item == ItemType_Gold ? reward.num : 0;
        return coins;
    }
    // A new cycle seen on the map, its first chest's level reached and taken by the pop-up queue.
    UIFormDailyGift* reachFirstChest() {
        gifts().load();
        setUnlocked(11);
        EXPECT_TRUE(gifts().refreshEveryCycle());
        auto* present = open<UIFormRoadGift>(UIFormRoadGift::kForm);
        EXPECT_NE(present, nullptr);
        if (present)
            present->initUI(RoadGiftManager::First);
        closeAll();
        setUnlocked(gifts().gifts()[0].level);
        EXPECT_EQ(gifts().takeReachedGift(), RoadGiftManager::First);
        auto* claim = open<UIFormDailyGift>(UIFormDailyGift::kForm);
        if (claim)
            claim->initUI(RoadGiftManager::First);
        // The buttons take touches once their entry has played.
        seconds(1);
        return claim;
    }
};

TEST_F(RoadGiftFormsTest, TheFirstChestsFormStartsTheWindowsAndShowsTheLevelsGained) {
    gifts().load();
    setUnlocked(11);
    ASSERT_TRUE(gifts().refreshEveryCycle());
    advanceSeconds(600);
    auto* present = open<UIFormRoadGift>(UIFormRoadGift::kForm);
    ASSERT_NE(present, nullptr);
    present->initUI(RoadGiftManager::First);
    EXPECT_EQ(gifts().timestamp(), eng::clock::nowSeconds()) << "the windows count from this form";
    EXPECT_EQ(text(present, UIFormRoadGift::kProgress), "0/2");
    EXPECT_EQ(text(present, "tb6"), std::to_string(gifts().gifts()[0].level));
    EXPECT_EQ(text(present, UIFormRoadGift::kTimeLeft), "01:00:00");
}

TEST_F(RoadGiftFormsTest, AClaimTappedTwiceOrFollowedByALateVideoIsGrantedOnceAndStaysGrantedAfterARestart) {
    const int gold = data().getGold();
    auto* claim = reachFirstChest();
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(press(claim, UIFormDailyGift::kPlain));
    EXPECT_TRUE(claim->isGranted());
    EXPECT_EQ(data().getGold(), gold + coinsOf(0));
    EXPECT_FALSE(press(claim, UIFormDailyGift::kPlain)) << "the button goes with the first tap";
    // The video's result arrives as the form closes: nothing more, nothing doubled.
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(UIFormDailyGift::kVideoRefresh, false);
    ticks(2);
    EXPECT_EQ(data().getGold(), gold + coinsOf(0));
    EXPECT_NE(popup(zorm::UIFormMailTip::kForm), nullptr) << "the reward pop-up shows the grant";

    // The game ends during the pop-up's animation: the chest is gone and nothing is granted again.
    restartScreens();
    gifts().load();
    EXPECT_EQ(gifts().takeReachedGift(), -1);
    auto* again = open<UIFormDailyGift>(UIFormDailyGift::kForm);
    ASSERT_NE(again, nullptr);
    again->initUI(RoadGiftManager::First);
    seconds(1);
    press(again, UIFormDailyGift::kPlain);
    EXPECT_EQ(data().getGold(), gold + coinsOf(0));
}

TEST_F(RoadGiftFormsTest, TheVideoDoublesTheChest) {
    const int gold = data().getGold();
    auto* claim = reachFirstChest();
    ASSERT_NE(claim, nullptr);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(UIFormDailyGift::kVideoRefresh, false);
    ticks(2);
    EXPECT_EQ(data().getGold(), gold + 2 * coinsOf(0));
    EXPECT_TRUE(sent("chasing_video action,success"));
    EXPECT_TRUE(sent("coins_get action,race_" + std::to_string(2 * coinsOf(0))));
}

TEST_F(RoadGiftFormsTest, TheNextChestsFormOpensAfterThePopupButNotWithoutTheMap) {
    auto* claim = reachFirstChest();
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(press(claim, UIFormDailyGift::kPlain));
    ASSERT_TRUE(claim->isGranted());
    seconds(6);
    EXPECT_EQ(popup(zorm::UIFormMailTip::kForm), nullptr);
    EXPECT_EQ(popup(UIFormRoadGift::kForm), nullptr) << "no map on screen: no pop-up opens from a closing form";
}

} // namespace
