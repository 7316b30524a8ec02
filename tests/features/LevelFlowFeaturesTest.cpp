// The level's forms talk to the live features only through the slots the application connects. These tests connect
// the game's services as the application does and play what a level does to them: the pieces the board removes,
// the lucky moves of the dice event, the win form's settlement and the loss forms' bookings, then look at the
// services and their stored state, across a restart where the state is kept.

#include "MetaFeatureFixture.h"

#include "Classes/app/ConnectServices.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/ActivityResets.h"
#include "Classes/data/ActivityTimeSystem.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/Services.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/features/missions/MissionSystem.h"
#include "Classes/features/streak/StreakManager.h"
#include "Classes/features/streak/StreakShow.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/features/team/TeamPointsPopup.h"
#include "Classes/play/LevelFeatures.h"
#include "Classes/play/LossList.h"
#include "Classes/play/StandbyMainUINode.h"
#include "Classes/play/UIFormLose_B.h"
#include "Classes/play/UIFormStandby_B.h"
#include "Classes/play/UIFormWinCoin_B.h"

namespace {

using M = MissionSystem;
using qbfeatures::FeatureTest;
using Tips = std::vector<std::pair<int, int>>;

constexpr int kDice = zorm::ActivityType_Dice;
// Friday 2024-03-08 00:00:05 UTC: the dice event's weekend.
constexpr int64_t kFriday5s = qbgame::kMonday10am + 4 * 86400 - 10 * 3600 + 5;

// The level's screen, as far as the streak asks: that it is up.
class BattleScreen : public zq::CreateSimpleT<BattleScreen, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
};

class LevelFlowFeaturesTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        connectServices();
        form<zorm::UIFormWinCoin_B>(zorm::UIFormWinCoin_B::kForm);
        form<zorm::UIFormLose_B>("retry_1");
        // The team's pop-up comes with its own form; what it is handed is what it would show.
        team_popup::init() = [this](const std::vector<int>& tasks) { teamPopupTasks_ = tasks; };
    }
    void TearDown() override {
        zorm::UIFormWinCoin_B::services() = {};
        loss::services() = {};
        play::levelFeatures() = {};
        StandbyMainUINode::services() = {};
        team_popup::init() = {};
        zorm::Activity2Manager::getInstance().reset();
        UserProperties::getInstance().streak = {};
        FeatureTest::TearDown();
    }

    // The newest main level won: the win form settles it.
    static zorm::UIFormWinCoin_B* winNewest(int level) {
        auto& levels = LevelManager::getInstance();
        levels.setCurrentLevel(level);
        levels.setSelectedLevel(level);
        LevelManager::_nowBattleType = 0;
        auto* win = dynamic_cast<zorm::UIFormWinCoin_B*>(
            zq::UIManager::getInstance().popUpFormByName(zorm::UIFormWinCoin_B::kForm, true));
        EXPECT_NE(win, nullptr);
        return win;
    }
    // The server's clock at a time, as at start-up, and the dice event started on it.
    static void diceWeekendAt(int64_t utc) {
        auto& server = ActivityTimeSystem::getInstance();
        server.reset();
        kv().setIntegerForKey(ActivityTimeSystem::kWeekKey, ActivityTimeSystem::weekOf(static_cast<int32_t>(utc)));
        server.loadServiceTime();
        eng::clock::startAt(utc);
        server.onTimeReply(200, std::to_string(utc));
        zorm::Activity2Manager::getInstance().reset();
        zorm::Activity2Manager::getInstance().InitAllactivity();
    }
    // A level of `moves` moves started on the HUD's slots, each move offered to the dice event; its points.
    static int playDiceLevel(int moves) {
        auto& level = play::levelFeatures();
        level.diceClearLevel();
        EXPECT_TRUE(level.diceLevelStart(moves, nullptr, nullptr));
        for (int m = 0; m < moves; ++m)
            level.diceStep();
        return level.diceLevelPoints();
    }
    // Today's missions of the shipped table: collect a piece (group 0), win 2 levels (1), spend 500 coins (2).
    static void todaysMissions(int level) {
        kv().setIntegerForKey(M::kDayKey, TimeSystem::getInstance()->getDays());
        kv().setStringForKey(M::kMissionsKey, "false-false-4-0-,false-false-0-0-,false-false-8-0-,");
        M::getInstance().load();
        M::getInstance().onMapEntry(level);
    }

    std::vector<int> teamPopupTasks_;
};

TEST_F(LevelFlowFeaturesTest, WinningTheLevelThatOpensAFeatureMarksItsAnnouncement) {
    struct Case {
        int level;
        bool missions, tower;
    };
    const int towerFrom = UserProperties::getInstance().weeklyTower.unlockLevel;
    for (const Case c :
         {Case{M::kUnlockLevel - 1, true, false}, Case{towerFrom, false, true}, Case{M::kUnlockLevel, false, false}}) {
        M::getInstance().introPending = false;
        zorm::EventManager::getInstance().newBadge = false;
        ASSERT_NE(winNewest(c.level), nullptr);
        EXPECT_EQ(LevelManager::getInstance().getUnlockLevelId(), c.level + 1);
        EXPECT_EQ(M::getInstance().introPending, c.missions) << c.level;
        EXPECT_EQ(zorm::EventManager::getInstance().newBadge, c.tower) << c.level;
        zq::UIManager::getInstance().removeAllPopUpForm();
        seconds(0.1f);
    }
}

TEST_F(LevelFlowFeaturesTest, PiecesTheBoardRemovesCountForTheMissionAcrossARestartAndTheWinShowsTheTips) {
    constexpr int kLevel = 25;
    todaysMissions(kLevel);
    const int piece = M::getInstance().getMissionByGroupIndes(0).definition.targetPiece;
    auto& collect = play::levelFeatures().collectPiece;
    ASSERT_TRUE(collect);
    for (int i = 0; i < 3; ++i)
        collect(piece);
    collect(piece + 100); // another kind counts for nothing
    EXPECT_EQ(M::getInstance().getMissionByGroupIndes(0).progress, 3);

    // The count is stored as it goes, so a game killed inside the level keeps it.
    restartGame();
    M::getInstance().load();
    EXPECT_EQ(M::getInstance().getMissionByGroupIndes(0).progress, 3);
    M::getInstance().takeCollectedShown();
    collect(piece);
    collect(piece);

    // The win passes one level for today's missions and lists it with the two pieces of this level.
    zorm::UIFormWinCoin_B* win = winNewest(kLevel);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->taskQueue(), (Tips{{0, 1}, {4, 2}}));
    EXPECT_EQ(onDisk(M::kMissionsKey), "false-false-4-5-,false-false-0-1-,false-false-8-0-,");
    // Nothing is listed twice: the next win has no pieces to show.
    zq::UIManager::getInstance().removeAllPopUpForm();
    seconds(0.2f);
    win = winNewest(kLevel + 1);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->taskQueue(), (Tips{{0, 1}}));
}

TEST_F(LevelFlowFeaturesTest, TheDicePointsOfAWonMainLevelAreBankedAndKeptOverARestart) {
    constexpr int kLevel = 30;
    LevelManager::getInstance().setCurrentLevel(kLevel);
    diceWeekendAt(kFriday5s);
    auto& dice = zorm::Activity2Manager::getInstance();
    ASSERT_TRUE(dice.AvtivityIsOpen(kDice));
    const int before = dice.getActivityTarget(kDice);
    const int points = playDiceLevel(45);
    ASSERT_GE(points, 1);

    zorm::UIFormWinCoin_B* win = winNewest(kLevel);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(dice.getActivityTarget(kDice), before + points);
    // The row shows the level's points beside the gems.
    EXPECT_TRUE(std::any_of(win->rewardRow().begin(), win->rewardRow().end(), [&](zq::UIBase* item) {
        return text(item, zorm::UIFormWinCoin_B::kDiceLabel) == std::to_string(points);
    }));

    restartGame();
    diceWeekendAt(kFriday5s + 60);
    EXPECT_EQ(dice.getActivityTarget(kDice), before + points);

    // A level given up loses its points: the loss forms clear them.
    EXPECT_GE(playDiceLevel(45), 1);
    EXPECT_EQ(loss::services().activityTargets(), dice.getLevelAddTarget(kDice));
    loss::services().clearActivityTargets();
    EXPECT_EQ(dice.getLevelAddTarget(kDice), 0);
    EXPECT_EQ(dice.getActivityTarget(kDice), before + points);
}

TEST_F(LevelFlowFeaturesTest, ANewestWinScoresTheTeamsTasksAndShowsThemInOnePopUp) {
    constexpr int kLevel = 60;
    LevelManager::getInstance().setCurrentLevel(kLevel);
    auto& team = TeamPointSystem::getInstance();
    activity_resets::registerAll();
    team.resetRun();
    team.init();
    // The team's season starts with the reply of its own tag, which forms the team.
    ActConfig::getInstance().onReply(TeamPointSystem::kTag, 200,
                                     std::string(R"({"status":1,"msg":"ok","data":[{"tag":")") + TeamPointSystem::kTag +
                                         R"(","ttl":604800,"season":1}]})");
    ASSERT_TRUE(team.isOpen());
    auto playerPoints = [&] {
        for (const auto& m : team.getTeamMemberVec(false))
            if (m.isPlayer())
                return m.points;
        return -1;
    };
    const int before = playerPoints();
    // The first attempt at the newest level is under way, so the landmark's task counts too.
    GameData::getInstance().setUserGoldLandmark(kLevel, 2);
    ASSERT_NE(winNewest(kLevel), nullptr);
    EXPECT_TRUE(teamPopupTasks_.empty()) << "the pop-up comes a moment after the win form";
    seconds(0.2f);
    EXPECT_EQ(teamPopupTasks_, (std::vector<int>{TeamPointSystem::WinLevel, TeamPointSystem::GoldLandmark}));
    EXPECT_GT(playerPoints(), before);
    const int after = playerPoints();

    // An older level won again scores nothing.
    zq::UIManager::getInstance().removeAllPopUpForm();
    teamPopupTasks_.clear();
    LevelManager::getInstance().setSelectedLevel(kLevel - 5);
    zq::UIManager::getInstance().popUpFormByName(zorm::UIFormWinCoin_B::kForm, true);
    seconds(0.2f);
    EXPECT_TRUE(teamPopupTasks_.empty());
    EXPECT_EQ(playerPoints(), after);
}

TEST_F(LevelFlowFeaturesTest, TheLevelFailedFormBreaksTheStreakAndShowsItsProgressWhileItRuns) {
    auto& remote = UserProperties::getInstance();
    remote.streak.show = true;
    remote.streak.level = 26;
    remote.levelSeeds.clear();
    LevelManager::getInstance().setCurrentLevel(30);
    LevelManager::getInstance().setSelectedLevel(30);
    auto& streak = StreakManager::getInstance();
    streak.load();
    ASSERT_TRUE(loss::services().streakOpen());
    // Two newest wins in a row make a streak of two, which the loss shows and then ends.
    form<BattleScreen>(LevelManager::kBattleUI);
    zq::UIManager::getInstance().runWithFormByName(LevelManager::kBattleUI, 0);
    for (int level : {30, 31}) {
        LevelManager::getInstance().setSelectedLevel(level);
        streak.checkStreakForWin();
        LevelManager::getInstance().setCurrentLevel(level + 1);
    }
    ASSERT_EQ(loss::services().streakCount(), 2);
    LevelManager::getInstance().setSelectedLevel(32);
    auto* failed = zq::UIManager::getInstance().popUpFormByName("retry_1", true);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(streak.streak(), 0);
    zq::UIBase* holder = failed->getChildByName(zorm::UIFormLose_B::kStreakHolder);
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(std::any_of(holder->getChildren().begin(), holder->getChildren().end(),
                            [](eng::Node* n) { return dynamic_cast<StreakShow*>(n) != nullptr; }));
}

TEST_F(LevelFlowFeaturesTest, ThePreLevelDialogShowsTheStreaksProgressOnlyWhileItRuns) {
    form<zorm::UIFormStandby_B>(zorm::UIFormStandby_B::kForm);
    auto& remote = UserProperties::getInstance();
    remote.levelSeeds.clear();
    LevelManager::getInstance().setCurrentLevel(30);
    LevelManager::_nowBattleType = 0;
    for (const bool open : {false, true}) {
        remote.streak.show = open;
        remote.streak.level = 26;
        StreakManager::getInstance().load();
        auto* dialog = dynamic_cast<zorm::UIFormStandby_B*>(
            zq::UIManager::getInstance().popUpFormByName(zorm::UIFormStandby_B::kForm, true));
        ASSERT_NE(dialog, nullptr);
        dialog->initWithLevelId(30, 0);
        EXPECT_EQ(shown(dialog, zorm::UIFormStandby_B::kStreakFrame), open);
        zq::UIBase* holder = dialog->getChildByName(zorm::UIFormStandby_B::kStreakHolder);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(std::any_of(holder->getChildren().begin(), holder->getChildren().end(),
                              [](eng::Node* n) { return dynamic_cast<StreakShow*>(n) != nullptr; }),
                  open);
        zq::UIManager::getInstance().removeAllPopUpForm();
        seconds(0.1f);
    }
}

} // namespace
