// The daily task page and the mission pop-ups in play: a finished mission's reward is claimed once from its row,
// also across a restart; below level 20 the page takes no touches; the progress pop-up counts what the level gave.

#include "ScreenFormsFixture.h"

#include "Classes/board/LevelProgressStore.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/features/missions/DailyTaskNode.h"
#include "Classes/features/missions/MissionSystem.h"

namespace {

using M = MissionSystem;
using qbfeatures::ScreenFormsTest;

class MissionFormsTest : public ScreenFormsTest {
protected:
    // Group 1 (win 2 levels) is done and not taken.
    static constexpr const char* kToday = "false-false-4-0-,true-false-0-2-,false-false-8-0-,";

    void SetUp() override {
        ScreenFormsTest::SetUp();
        storeToday(25);
    }
    // Writes the level, today's day number and the missions to the store before load() reads them
    // back; with an earlier day stored, load() would draw new missions instead of keeping kToday.
    // Each entry reads done, taken, table row, progress, so true-false-0-2 is row 0 finished at
    // progress 2 with its reward waiting. onMapEntry() comes last, as missions count only once the
    // map was entered at level 20 or higher.
    void storeToday(int level) {
        kv().setIntegerForKey(level_progress::kCurrentLevel, level);
        LevelManager::getInstance().setCurrentLevel(level);
        kv().setIntegerForKey(M::kDayKey, TimeSystem::getInstance()->getDays());
        kv().setStringForKey(M::kMissionsKey, kToday);
        missions().load();
        missions().onMapEntry(level);
    }
    static MissionSystem& missions() { return MissionSystem::getInstance(); }
    zorm::UIFormDailyTask* openPage() {
        auto* form = open<zorm::UIFormDailyTask>(zorm::UIFormDailyTask::kForm);
        seconds(1);
        return form;
    }
    // Counts only the gold in a row's reward, so the sum can be compared with getGold(); a reward
    // without gold gives 0.
    static int coinsOf(int row) {
        int coins = 0;
        for (const auto& r : missions().getMissionRewardByIndex(row))
            coins += r.item == ItemType_Gold ? r.num : 0;
        return coins;
    }
};

TEST_F(MissionFormsTest, AFinishedMissionIsClaimedOnceFromItsRowAlsoAcrossARestart) {
    // Read before the page opens, so both later checks measure from the same start: a second
    // payment, even after the restart, would show as too much gold.
    const int gold = data().getGold();
    auto* form = openPage();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->page(), nullptr);
    zq::UIBase* claim = onScreen(form, DailyTaskNode::kRowForm, "bt1");
    ASSERT_NE(claim, nullptr) << "the done mission's claim button shows";
    ASSERT_TRUE(press(claim));
    ticks(2);
    EXPECT_EQ(onScreen(form, DailyTaskNode::kRowForm, "bt1"), nullptr) << "the rebuilt row takes no second tap";
    EXPECT_TRUE(missions().getMissionByGroupIndes(1).rewardTaken);
    EXPECT_EQ(data().getGold(), gold + coinsOf(1));
    EXPECT_TRUE(sent("daily_task action,got_2"));
    EXPECT_NE(popup(zorm::UIFormMailTip::kForm), nullptr);

    restartScreens();
    // Reads back what the claim stored. storeToday() must not be used here, as it would write
    // kToday again and make the mission claimable a second time.
    missions().load();
    auto* again = openPage();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(onScreen(again, DailyTaskNode::kRowForm, "bt1"), nullptr) << "nothing left to claim";
    EXPECT_NE(onScreen(again, DailyTaskNode::kRowForm, "or9"), nullptr) << "the taken row shows its mark";
    EXPECT_EQ(data().getGold(), gold + coinsOf(1));
}

TEST_F(MissionFormsTest, BelowLevelTwentyThePageIsClosedAndTheChestOnlyHints) {
    storeToday(15);
    auto* form = openPage();
    ASSERT_NE(form, nullptr);
    EXPECT_NE(onScreen(form, DailyTaskNode::kSidebar, DailyTaskNode::kLowText), nullptr);
    EXPECT_EQ(onScreen(form, DailyTaskNode::kSidebar, DailyTaskNode::kOpen), nullptr);
    zq::UIBase* list = form->page()->page()->findChildByName(DailyTaskNode::kSidebar, DailyTaskNode::kList);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->getEnableUserTouch());

    // Back at 25 the missions are those of kToday again, none of them taken, so the chest has
    // nothing to give yet and answers the tap with a hint.
    storeToday(25);
    closeAll();
    auto* open = openPage();
    ASSERT_TRUE(press(open->page()->page()->findChildByName(DailyTaskNode::kSidebar, DailyTaskNode::kChest)));
    EXPECT_NE(onScreen(open, DailyTaskNode::kSidebar, DailyTaskNode::kHint), nullptr) << "not all taken: a hint";
}

TEST(MissionTipsTest, TheShownAmountIsWhatTheLevelMovedExceptForCollectedPieces) {
    auto mission = [](int type, int progress, bool done) {
        M::UserTodayOneMission m;
        m.definition.type = type;
        m.progress = progress;
        m.done = done;
        return m;
    };
    // The finished WinLevel mission went from 1 to 2, so 1 is shown and the passed 5 is ignored.
    // Collect went from 10 to 30, yet the passed 7 is shown, not 20. The unfinished WinLevel
    // mission also moved by 1 but shows the passed 5.
    const std::vector<M::UserTodayOneMission> before = {mission(M::Collect, 10, false), mission(M::WinLevel, 1, false)};
    EXPECT_EQ(zorm::UIFormTaskTips::shownAmount(before, mission(M::WinLevel, 2, true), 5), 1);
    EXPECT_EQ(zorm::UIFormTaskTips::shownAmount(before, mission(M::Collect, 30, true), 7), 7);
    EXPECT_EQ(zorm::UIFormTaskTips::shownAmount(before, mission(M::WinLevel, 2, false), 5), 5) << "not done yet";
}

} // namespace
