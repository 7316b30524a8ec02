// The team's forms in play: the home form grants the stages the total passed once, whether it is closed during its
// animation or the game ends there; the points pop-up plays its tasks and goes; the reveal uncovers the team.

#include "ScreenFormsFixture.h"

#include "Classes/board/LevelProgressStore.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

namespace {

using qbfeatures::ScreenFormsTest;
using zorm::UIFormTeamPoint;

// Puts a team of five into the key-value store, starts the team system from it and opens the real
// forms over it. The simulated clock then moves through the animations while the tests look at
// gold, events, pop-ups and visible nodes. The home form grants its rewards on opening and only
// shows them later, so the checks on gold come before the waiting and the checks on pop-ups after
// it. The points pop-up and the reveal are checked by their timing.
constexpr int kWeek = 604800;

class TeamFormsTest : public ScreenFormsTest {
protected:
    void SetUp() override {
        ScreenFormsTest::SetUp();
        // The level goes into both the store and the running manager, so that the two agree
        // whichever one is read.
        kv().setIntegerForKey(level_progress::kCurrentLevel, TeamPointSystem::kUnlockLevel);
        LevelManager::getInstance().setCurrentLevel(TeamPointSystem::kUnlockLevel);
    }
    static TeamPointSystem& team() { return TeamPointSystem::getInstance(); }
    // The player and four computer players with these points; nothing shown yet.
    void storedTeam(int you, int others) {
        // Rows end with a semicolon, with the name second and the points third. The last field is
        // 0 for the player and 1 for the others: storedTeam(200, 100) begins
        // "1,You,200,0,0,0;1,Ann,100,0,0,1;".
        std::string text = "1,You," + std::to_string(you) + ",0,0,0;";
        for (const char* name : {"Ann", "Bob", "Cy", "Di"})
            text += std::string("1,") + name + "," + std::to_string(others) + ",0,0,1;";
        kv().setStringForKey(TeamPointSystem::kMembersKey, text);
        kv().setStringForKey(TeamPointSystem::kEndTimeKey, std::to_string(eng::clock::nowSeconds() + kWeek));
        // The order matters: the store is filled first, then the state of the earlier run is
        // dropped, and only then does init() read the team. With init() earlier, the tests would
        // see the previous team.
        restartScreens();
        team().resetRun();
        team().init();
        openActivity(TeamPointSystem::kTag, kWeek);
    }
    static int firstStageCoins() {
        std::vector<RewardInfo> rewards;
        team().getItemRewards(0, rewards);
        int coins = 0;
        for (const auto& r : rewards)
            coins += r.item == ItemType_Gold ? r.num : 0;
        return coins;
    }
};

TEST_F(TeamFormsTest, AStagePassedIsGrantedOnceWhetherTheFormIsClosedOrTheGameEndsDuringItsAnimation) {
    // 200 + 4 x 100 passes the first stage (500) and no other.
    storedTeam(200, 100);
    // Marks the home form as opened before, so the help pop-up of a first opening stays out of
    // this test. The next test leaves the mark unset and expects that pop-up.
    data().setFirstPopForm(TeamPointSystem::kFormHome, true);
    const int gold = data().getGold();
    const int coins = firstStageCoins();
    // With no gold in the first stage, the checks below would pass even if nothing were granted.
    ASSERT_GT(coins, 0);

    auto* home = open<UIFormTeamPoint>(UIFormTeamPoint::kForm);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(data().getGold(), gold + coins) << "granted as the form opens";
    EXPECT_TRUE(home->isAnimating());
    EXPECT_FALSE(home->isTouchEnable()) << "no touches while the bar is to animate";
    // Shown and current points are level from the start, so closing the form early leaves no
    // difference to animate or grant again.
    EXPECT_EQ(team().getAllLastPoint(), team().getCurPoint()) << "every member's points are taken as shown at once";
    seconds(0.6f);
    EXPECT_GE(visibleNamed(home, UIFormTeamPoint::kRowGain), 1) << "the rows animate from the points shown before";
    closeAll();

    // The game ends during the animation: a new run finds the stage taken.
    restartScreens();
    // storedTeam() is not called again, as it would write the members anew. This run has to start
    // from what the closed form left in the store.
    team().init();
    EXPECT_FALSE(team().hasGetRewards());
    auto* again = open<UIFormTeamPoint>(UIFormTeamPoint::kForm);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isAnimating()) << "nothing new: the bar shows at once";
    EXPECT_TRUE(again->granted().empty());
    EXPECT_EQ(data().getGold(), gold + coins);
}

TEST_F(TeamFormsTest, TheAnimationEndsInOnePopupOfBothStagesAndTouchComesBack) {
    // 1300 + 4 x 100 = 1700 passes 500 and 1500.
    storedTeam(1300, 100);
    auto* home = open<UIFormTeamPoint>(UIFormTeamPoint::kForm);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(sent("fivesome_team action,reward_1"));
    EXPECT_TRUE(sent("fivesome_team action,reward_2"));
    EXPECT_FALSE(sent("fivesome_team action,reward_3"));
    seconds(0.5f);
    EXPECT_NE(popup(UIFormTeamPoint::kHelpForm), nullptr) << "the first opening explains the tasks";
    zq::UIManager::getInstance().removePopUpFormByName(UIFormTeamPoint::kHelpForm);
    EXPECT_EQ(popup(zorm::UIFormMailTip::kForm), nullptr) << "nothing shows before the animation ends";
    seconds(5);
    EXPECT_FALSE(home->isAnimating());
    EXPECT_TRUE(home->isTouchEnable());
    EXPECT_NE(popup(zorm::UIFormMailTip::kForm), nullptr);
    // These marks follow the stages: 1700 points show the first two and leave the third hidden.
    for (const char* mark : {"or21", "or22"})
        EXPECT_TRUE(shown(home, mark)) << mark;
    EXPECT_FALSE(shown(home, "or23"));
}

TEST_F(TeamFormsTest, ThePointsPopupPlaysEachTaskThenGoes) {
    storedTeam(0, 0);
    auto* points = open<zorm::UIFormTeamAddPoint>(zorm::UIFormTeamAddPoint::kForm);
    ASSERT_NE(points, nullptr);
    points->initUI({TeamPointSystem::WinLevel, TeamPointSystem::UseBooster, TeamPointSystem::FinishMission});
    EXPECT_FALSE(shown(points, zorm::UIFormTeamAddPoint::kGain)) << "the first task shows no +N";
    seconds(3.1f);
    const auto& tasks = team().tasks();
    // The three tasks queued above are entries 0, 4 and 5 of the task list, so the indexes here
    // depend on that list's order. By 3.1 seconds all three targets have been added.
    EXPECT_EQ(points->total(), tasks[0].target + tasks[4].target + tasks[5].target);
    EXPECT_TRUE(shown(points, zorm::UIFormTeamAddPoint::kGain));
    // This brings the time to 5.1 seconds, a little after the pop-up's end.
    seconds(2);
    EXPECT_EQ(popup(zorm::UIFormTeamAddPoint::kForm), nullptr) << "gone at 4.7 s";
}

TEST_F(TeamFormsTest, TheRevealUncoversTheComputerPlayersInTurn) {
    storedTeam(10, 0);
    auto* reveal = open<zorm::UIFormTeamShow>(zorm::UIFormTeamShow::kForm);
    ASSERT_NE(reveal, nullptr);
    auto* list = reveal->getChildByName<zq::UIListView>(zorm::UIFormTeamShow::kList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getCells().size(), 5u);
    // Five rows but four covers: the player's own row is open from the start.
    EXPECT_EQ(visibleNamed(reveal, zorm::UIFormTeamShow::kRowCover), 4) << "the computer players start covered";
    seconds(1.5f);
    EXPECT_EQ(visibleNamed(reveal, zorm::UIFormTeamShow::kRowCover), 0);
}

} // namespace
