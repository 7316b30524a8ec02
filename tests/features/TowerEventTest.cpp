// The weekly tower through a week: a fresh start, stages won and paid once, a run that dies with the app killed in
// a level, the Friday close and the next week's wipe; and the stored lists as older saves hold them.

#include "EventTestSupport.h"

#include "Classes/events/tower/EventManager.h"

using qbgame::EventTest;
using zorm::EventManager;

namespace {

class TowerTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        seam::eventManager().checkEventNeedRefresh = [] { tower().checkEventNeedRefresh(); };
        auto& remote = UserProperties::getInstance();
        remote.weeklyTower.unlockLevel = 38;
        remote.eventLevelShow = true;
        startTower();
    }
    void TearDown() override {
        tower().reset();
        EventTest::TearDown();
    }
    static EventManager& tower() { return EventManager::getInstance(); }
    void startTower() {
        tower().reset();
        tower().load();
    }
    // A new run of the game: the store reopened, the tower loaded again, the server asked for the time.
    void restartTower(int64_t serverTime) {
        restart();
        startTower();
        serverTimeAt(serverTime);
    }
    // The pre-level dialog's entry: one point paid, then the level is under way.
    static void enterStage() {
        tower().setEventEnergy(tower().eventEnergy - 1);
        tower().levelStarted();
        tower().save();
    }
    // The win form's order: the stage, its stars, the booking, then the best score.
    static void winStage(int stars, int score) {
        const int stage = tower().beginSettlement();
        tower().recordWinStars(std::max(stars, tower().getLevelStarCount(stage)));
        tower().bookWin();
        tower().setLevelScore(tower().settlingStage(), score);
    }
    std::vector<int> levelsOfEachStage() const { return tower().getRandLevels(); }
};

void expectDrawnInTheirStages(const std::vector<int>& levels) {
    ASSERT_EQ(levels.size(), std::size_t(EventManager::kStages));
    for (int i = 0; i < EventManager::kStages; ++i) {
        EXPECT_GT(levels[i], i * 20) << i;
        EXPECT_LE(levels[i], i * 20 + 20) << i;
    }
}

} // namespace

TEST_F(TowerTest, AWeekOfTheTowerWithADeathAndAKillInTheMiddle) {
    // A fresh install: stage 1, three energy, the help to show, fifteen levels drawn and stored at once.
    EXPECT_EQ(tower().getUnlockStage(), 1);
    EXPECT_EQ(tower().eventEnergy, 3);
    EXPECT_TRUE(tower().needShowGift);
    expectDrawnInTheirStages(levelsOfEachStage());
    EXPECT_NE(onDisk("EventRandLevel"), "<absent>");
    EXPECT_EQ(tower().getEventData(4).difficulty, 1);
    EXPECT_FALSE(tower().getEventStageRewards(0).empty());

    // Monday, but the player is at the unlock level itself: closed. One level more and it opens, telling the host once.
    serverTimeAt(qbgame::kMonday10am);
    unlocked_ = 38;
    EXPECT_FALSE(tower().isEventOpen());
    unlocked_ = 39;
    EXPECT_TRUE(tower().isEventOpen());
    EXPECT_TRUE(tower().isEventOpen());
    EXPECT_EQ(trackedCount("event_level action,unlock_user"), 1);

    // Stage 1 won with two stars: the point comes back, stage 2 opens, and its reward pays exactly once.
    enterStage();
    EXPECT_TRUE(data().isForcedRretreat(3));
    winStage(2, 1200);
    EXPECT_EQ(tower().eventEnergy, 3);
    EXPECT_EQ(tower().getUnlockStage(), 2);
    EXPECT_EQ(tower().getOldPlayStage(), 2);
    EXPECT_TRUE(tower().stageAdvancePending);
    EXPECT_FALSE(data().isForcedRretreat(3));
    const int gold = data().getGold();
    const auto reward = tower().getEventStageRewards(0);
    ASSERT_EQ(reward.at(0).item, ItemType_Gold);
    EXPECT_TRUE(tower().claimStageReward(0).granted);
    EXPECT_FALSE(tower().claimStageReward(0).granted);
    EXPECT_EQ(data().getGold(), gold + reward.at(0).num);

    // Stage 2 won with three stars, a replayed worse win keeps them; then stage 3 is lost until the energy is gone,
    // and the app is killed inside the last try.
    enterStage();
    winStage(3, 900);
    EXPECT_EQ(tower().getLevelStarCount(2), 3);
    EXPECT_EQ(tower().getLevelScore(2), 900);
    EXPECT_EQ(tower().getLevelScore(3), 0);
    const auto before = levelsOfEachStage();
    for (int tries = 0; tries < 3; ++tries)
        enterStage();
    EXPECT_EQ(tower().eventEnergy, 0);
    playSeconds(2);
    restartTower(qbgame::kMonday10am + 3600);

    // The stored state came back, the claimed flag with it; the kill counts as a level not won.
    EXPECT_EQ(tower().getUnlockStage(), 3);
    EXPECT_EQ(tower().getLevelStarCount(2), 3);
    EXPECT_TRUE(tower().getEventStageRewardsPickFlag(0));
    EXPECT_FALSE(tower().needShowGift);
    ASSERT_TRUE(tower().isLevelInProgress());
    // The map form finds the run dead: back to stage 1 with a new draw, the highest stage and the flags kept.
    EXPECT_TRUE(tower().resetRunIfDead());
    EXPECT_FALSE(tower().resetRunIfDead());
    EXPECT_EQ(tower().getUnlockStage(), 1);
    EXPECT_EQ(tower().getOldUnlockStage(), 3);
    EXPECT_TRUE(tower().getEventStageRewardsPickFlag(0));
    const auto after = levelsOfEachStage();
    expectDrawnInTheirStages(after);
    for (int i = 0; i < EventManager::kStages; ++i)
        EXPECT_NE(after[i], before[i]) << i;
    // Stage 2's stars still show in this run, but were saved only up to stage 1.
    EXPECT_EQ(tower().getLevelStarCount(2), 3);
    restartTower(qbgame::kMonday10am + 7200);
    EXPECT_EQ(tower().getLevelStarCount(1), 2);
    EXPECT_EQ(tower().getLevelStarCount(2), 0);

    // Friday closes the tower; the state stays until the new week.
    serverTimeAt(qbgame::kFriday5s);
    EXPECT_FALSE(tower().isEventOpen());
    EXPECT_EQ(tower().getOldUnlockStage(), 3);

    // The first server second of the next week wipes the run and readies the week's pop-ups.
    tower().setEventEnergy(0);
    data().setFirstPopForm(19, true);
    serverTimeAt(qbgame::kNextMonday10am, false);
    playSeconds(1);
    EXPECT_EQ(tower().getUnlockStage(), 1);
    EXPECT_EQ(tower().getOldUnlockStage(), 1);
    EXPECT_EQ(tower().eventEnergy, 3);
    EXPECT_FALSE(tower().getEventStageRewardsPickFlag(0));
    EXPECT_EQ(tower().getLevelStarCount(1), 0);
    EXPECT_TRUE(tower().needFlyIcon);
    EXPECT_TRUE(tower().needShowGift);
    EXPECT_FALSE(data().isFirstPopForm(19));
    EXPECT_TRUE(tower().isEventOpen());
    restartTower(qbgame::kNextMonday10am + 60);
    EXPECT_EQ(tower().eventEnergy, 3);
    EXPECT_EQ(tower().getLevelStarCount(1), 0);
}

TEST_F(TowerTest, WinsGiveThePointBackOnlyWhileTheEnergyIsLowOrWasSpare) {
    struct Case {
        int energy;
        int energyAfter;
    };
    // Energy at the entry: 2 (low after paying: back), 4 and 20 (above 3 at the entry, so spare: back).
    for (const Case c : {Case{2, 2}, Case{4, 4}, Case{20, 20}}) {
        startTower();
        tower().setEventEnergy(c.energy);
        enterStage();
        winStage(1, 10);
        EXPECT_EQ(tower().eventEnergy, c.energyAfter) << c.energy;
    }
    // Energy that reached 15 while the level ran, with none spare at its entry, gets nothing back, and the level
    // stays marked as under way.
    startTower();
    tower().setEventEnergy(2);
    enterStage();
    tower().setEventEnergy(15);
    winStage(1, 10);
    EXPECT_EQ(tower().eventEnergy, 15);
    EXPECT_TRUE(data().isForcedRretreat(3));
}

TEST_F(TowerTest, StoredListsReadAsOlderSavesHoldThem) {
    // All fifteen won: the lists carry a sixteenth item, which reading drops; a short flag list leaves the rest
    // false; a star that is not a number reads 0; and stage 16 turns the help off.
    restartWith({{"NewEventUnlcokLevel", "16"},
                 {"NewEventLevelStars", "3,x,1,1,1,1,1,1,1,1,1,1,1,1,2,0,"},
                 {"NewEventRewardPickFlag", "true,0,,yes,"},
                 {"EventRandLevel", ""}});
    startTower();
    EXPECT_EQ(tower().getLevelStarCount(1), 3);
    EXPECT_EQ(tower().getLevelStarCount(2), 0);
    EXPECT_EQ(tower().getLevelStarCount(15), 2);
    EXPECT_EQ(tower().getLevelStarCount(16), 0);
    EXPECT_TRUE(tower().getEventStageRewardsPickFlag(0));
    EXPECT_FALSE(tower().getEventStageRewardsPickFlag(1));
    EXPECT_FALSE(tower().getEventStageRewardsPickFlag(2));
    EXPECT_TRUE(tower().getEventStageRewardsPickFlag(3));
    EXPECT_FALSE(tower().getEventStageRewardsPickFlag(14));
    EXPECT_TRUE(tower().getEventStageRewardsPickFlag(-1));
    EXPECT_TRUE(tower().getEventStageRewardsPickFlag(15));
    EXPECT_FALSE(tower().needShowGift);
    EXPECT_FALSE(tower().isComplete());
    expectDrawnInTheirStages(tower().getRandLevels());

    tower().save();
    EXPECT_EQ(onDisk("NewEventLevelStars"), "3,0,1,1,1,1,1,1,1,1,1,1,1,1,2,0,");
    EXPECT_EQ(onDisk("NewEventRewardPickFlag"),
              "true,false,false,true,false,false,false,false,false,false,false,false,false,false,false,");
    EXPECT_TRUE(tower().claimStageReward(14).granted);
    EXPECT_TRUE(tower().isComplete());

    // Setters keep the better value and ignore stages outside 1-15; energy never goes below 0.
    tower().setLevelStarCount(3, 0);
    tower().setLevelStarCount(0, 3);
    tower().setLevelStarCount(16, 3);
    EXPECT_EQ(tower().getLevelStarCount(3), 1);
    tower().setEventEnergy(-4);
    EXPECT_EQ(tower().eventEnergy, 0);
}
