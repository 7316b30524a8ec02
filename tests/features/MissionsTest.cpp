// Daily missions through a day and into the next on the game's clock: reports, team points for a finished
// mission, claims, the final chest, and the new draw of a new day.

#include "FeatureFixture.h"

#include "Classes/features/missions/MissionSystem.h"
#include "Classes/features/team/TeamPointSystem.h"

namespace qbgame {
namespace {

using M = MissionSystem;

class MissionsTest : public FeatureTest {
protected:
    // Today's missions of the shipped table: collect strawberries (group 0), win 2 levels (1), spend 500 coins (2).
    static constexpr const char* kToday = "false-false-4-0-,false-false-0-0-,false-false-8-0-,";

    void SetUp() override {
        FeatureTest::SetUp();
        setUnlocked(25);
        kv().setIntegerForKey(M::kDayKey, TimeSystem::getInstance()->getDays());
        kv().setStringForKey(M::kMissionsKey, kToday);
        missions().load();
        missions().onMapEntry(25);
    }
    static MissionSystem& missions() { return MissionSystem::getInstance(); }
    static int progress(int group) { return missions().getMissionByGroupIndes(group).progress; }
    void startAgain() {
        newRun();
        missions().load();
    }
};

TEST_F(MissionsTest, ReportsCountOnlyForTheirOwnRowAndStopAtTheTarget) {
    struct Case {
        int type, index, amount, result, group, progress;
    };
    const Case cases[] = {
        {M::WinLevel, M::WinRow, 1, M::Progressed, 1, 1},
        {M::StartLevel, M::StartRow, 1, M::NoMission, 1, 1}, // no mission of that type today
        {M::SpendCoins, M::WinRow, 50, M::NoMission, 2, 0},  // right type, another row
        {M::SpendCoins, M::CoinsRow, 300, M::Progressed, 2, 300},
        {M::SpendCoins, M::CoinsRow, 500, M::Finished, 2, 500}, // capped at the target
        {M::SpendCoins, M::CoinsRow, 10, M::AlreadyDone, 2, 500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(missions().changeMissionTypeFinish(c.type, c.index, c.amount), c.result) << c.type << "/" << c.index;
        EXPECT_EQ(progress(c.group), c.progress) << c.type << "/" << c.index;
    }
    // Collected pieces count for group 0 when they are its target piece, in one report after the collecting.
    const int piece = missions().getMissionByGroupIndes(0).definition.targetPiece;
    missions().collectEle(M::Collect, piece, 25);
    missions().collectEle(M::Collect, piece + 100, 40);
    EXPECT_EQ(missions().changeMissionTypeFinish(M::Collect, M::CollectReport, 1), M::Progressed);
    EXPECT_EQ(progress(0), 25);
    EXPECT_EQ(missions().takeCollectedShown(), 25);
    EXPECT_EQ(missions().takeCollectedShown(), 0);
    EXPECT_TRUE(missions().takeNewCompletion());
    EXPECT_FALSE(missions().takeNewCompletion());
    EXPECT_EQ(onDisk(M::kMissionsKey), "false-false-4-25-,false-false-0-1-,true-false-8-500-,");
}

TEST_F(MissionsTest, NothingCountsBeforeTheMapAllowsIt) {
    restartWith({{M::kCanCollectKey, "false"}});
    missions().load();
    EXPECT_EQ(missions().changeMissionTypeFinish(M::WinLevel, M::WinRow, 1), M::NoMission);
    missions().onMapEntry(19);
    EXPECT_EQ(missions().changeMissionTypeFinish(M::WinLevel, M::WinRow, 1), M::NoMission);
    missions().onMapEntry(20);
    EXPECT_EQ(missions().changeMissionTypeFinish(M::WinLevel, M::WinRow, 1), M::Progressed);
}

TEST_F(MissionsTest, ADayOfMissionsIsClaimedOnceEachAcrossARestartAndTheNextDayDrawsAgain) {
    // Team points are open, so finishing a mission adds its task's points; a level-start mission shows no popup.
    setUnlocked(60);
    auto& team = TeamPointSystem::getInstance();
    team.init();
    liveTag(TeamPointSystem::kTag, 3 * 86400, 4);
    const int teamBefore = team.getCurPoint();

    ASSERT_EQ(missions().changeMissionTypeFinish(M::WinLevel, M::WinRow, 1), M::Progressed);
    startAgain();
    liveTag(TeamPointSystem::kTag, 3 * 86400 - 60, 4);
    EXPECT_EQ(progress(1), 1) << "progress is kept across a restart";
    EXPECT_FALSE(missions().checkHasRewardCanGet());
    EXPECT_FALSE(missions().claimMission(1).granted) << "not done yet";
    ASSERT_EQ(missions().changeMissionTypeFinish(M::WinLevel, M::WinRow, 1), M::Finished);
    EXPECT_EQ(team.getCurPoint() - teamBefore, team.tasks().at(TeamPointSystem::FinishMission).target);
    EXPECT_EQ(std::count(popups_.begin(), popups_.end(), "team_point"), 1);
    EXPECT_TRUE(missions().checkHasRewardCanGet());

    int before = gold();
    EXPECT_TRUE(missions().claimMission(1).granted);
    EXPECT_EQ(gold() - before, missions().getMissionRewardByIndex(1).at(0).num);
    EXPECT_FALSE(missions().claimMission(1).granted) << "a second tap";
    EXPECT_FALSE(missions().claimFinalChest().granted) << "two rewards still wait";
    startAgain();
    EXPECT_FALSE(missions().claimMission(1).granted) << "after a restart";

    ASSERT_EQ(missions().changeMissionTypeFinish(M::SpendCoins, M::CoinsRow, 500), M::Finished);
    missions().collectEle(M::Collect, missions().getMissionByGroupIndes(0).definition.targetPiece, 60);
    ASSERT_EQ(missions().changeMissionTypeFinish(M::Collect, M::CollectReport, 1), M::Finished);
    EXPECT_TRUE(missions().claimMission(0).granted);
    EXPECT_TRUE(missions().claimMission(2).granted);
    EXPECT_TRUE(missions().isBigMissionGiftCanOpen());
    EXPECT_TRUE(missions().checkHasRewardCanGet()) << "the final chest waits";
    before = gold();
    EXPECT_TRUE(missions().claimFinalChest().granted);
    EXPECT_GT(gold(), before);
    EXPECT_FALSE(missions().claimFinalChest().granted);
    EXPECT_FALSE(missions().checkHasRewardCanGet());
    EXPECT_FALSE(missions().isActive());
    startAgain();
    EXPECT_FALSE(missions().isActive()) << "every reward of today is taken";
    EXPECT_FALSE(missions().claimFinalChest().granted);

    // A new day: the day roll-over clears the chest's mark at start-up, and three fresh missions are drawn.
    nextDay();
    startAgain();
    EXPECT_FALSE(missions().isCompleteTaskToday());
    EXPECT_TRUE(missions().isActive());
    const auto today = missions().getTodayMissionsToVector();
    ASSERT_EQ(today.size(), 3u);
    for (const auto& m : today) {
        EXPECT_FALSE(m.done);
        EXPECT_FALSE(m.rewardTaken);
        EXPECT_EQ(m.progress, 0);
    }
    EXPECT_EQ(today[0].definition.type, M::Collect) << "group 0 collects pieces";
    EXPECT_EQ(kv().getIntegerForKey(M::kDayKey), TimeSystem::getInstance()->getDays());
}

TEST_F(MissionsTest, ShortOrForeignStoredEntriesLeaveTheirGroupEmpty) {
    restartWith({{M::kMissionsKey, "true-true-4-,false-false-0-1-,"}});
    missions().load();
    EXPECT_EQ(missions().getMissionByGroupIndes(0).definition.row, -1) << "three parts are too few";
    EXPECT_EQ(missions().getMissionByGroupIndes(1).progress, 1);
    // A mission of type 4 always counts for group 0: with none there, nothing counts.
    missions().onMapEntry(25);
    EXPECT_EQ(missions().changeMissionTypeFinish(M::Collect, M::CollectReport, 1), M::Progressed);
}

} // namespace
} // namespace qbgame
