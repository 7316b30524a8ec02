// The win streak through its life: first wins of the newest level raise it and bring bonuses, a loss ends it, a game
// killed inside a level started with bonuses ends it at the next start, and a win of any main level clears that mark.

#include "MetaFeatureFixture.h"

#include "Classes/data/UserProperties.h"
#include "Classes/features/streak/StreakManager.h"
#include "Classes/features/streak/StreakShow.h"

namespace {

using qbfeatures::FeatureTest;

// The level's screen, as far as the streak asks: that it is up.
class BattleScreen : public zq::CreateSimpleT<BattleScreen, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
};

class StreakTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        auto& remote = UserProperties::getInstance();
        remote.streak.show = true;
        remote.streak.level = 26;
        remote.streak.moves = 4;
        remote.levelSeeds.clear();
        streak().load();
        // The level's screen is up while a level is won.
        zq::UIManager::getInstance().registUICustomControlCreateFunc(
            LevelManager::kBattleUI, LevelManager::kBattleUI,
            [](zq::CustomControlCreateFuncParameters p) { return static_cast<zq::UIBase*>(BattleScreen::create(p)); });
    }
    void TearDown() override {
        UserProperties::getInstance().streak = {};
        FeatureTest::TearDown();
    }
    static StreakManager& streak() { return StreakManager::getInstance(); }
    // Plays the newest level: its start's bonuses, then a win (the player moves on) or a loss.
    std::vector<CandyAndTargetID> playNewest(bool win) {
        auto& levels = LevelManager::getInstance();
        levels.setSelectedLevel(levels.getUnlockLevelId());
        auto gift = streak().getStreakGift();
        if (win) {
            streak().checkStreakForWin();
            levels.setCurrentLevel(levels.getUnlockLevelId() + 1);
        } else {
            streak().checkStreakForBreak();
        }
        return gift;
    }
    void showBattle() { zq::UIManager::getInstance().runWithFormByName(LevelManager::kBattleUI, 0); }
};

TEST_F(StreakTest, GrowsWithNewestWinsBringsBonusesAndEndsWithALoss) {
    showBattle();
    EXPECT_TRUE(playNewest(true).empty()) << "no bonus before a streak";
    EXPECT_EQ(streak().streak(), 1);
    const std::vector<std::size_t> sizes = {1, 2, 3, 3};
    for (std::size_t n : sizes) {
        auto gift = playNewest(true);
        ASSERT_EQ(gift.size(), n);
        EXPECT_TRUE(gift[0] == StreakManager::kVerticalStripes || gift[0] == StreakManager::kHorizontalStripes);
        if (n > 1) {
            EXPECT_EQ(gift[1], StreakManager::kBomb);
        }
        if (n > 2) {
            EXPECT_EQ(gift[2], 312) << "three extra moves";
        }
    }
    EXPECT_EQ(streak().streak(), 5);
    EXPECT_TRUE(streak().isReduceMoves());
    for (int row : {1, 2, 3})
        EXPECT_TRUE(sent("streak_grow action,row_" + std::to_string(row)));
    EXPECT_FALSE(sent("streak_grow action,row_4"));

    // An older level neither raises nor breaks it.
    LevelManager::getInstance().setSelectedLevel(10);
    streak().checkStreakForWin();
    EXPECT_EQ(streak().streak(), 5);

    playNewest(false);
    EXPECT_EQ(streak().streak(), 0);
    EXPECT_TRUE(sent("streak_grow action,stage3_lose"));
    EXPECT_FALSE(streak().isReduceMoves());
    restartGame();
    streak().load();
    EXPECT_EQ(streak().streak(), 0);
}

TEST_F(StreakTest, AKillInsideABonusLevelEndsTheStreakAtTheNextStart) {
    showBattle();
    playNewest(true);
    playNewest(true);
    ASSERT_EQ(streak().streak(), 2);
    // Started with streak 2 and killed.
    LevelManager::getInstance().setSelectedLevel(LevelManager::getInstance().getUnlockLevelId());
    ASSERT_EQ(streak().getStreakGift().size(), 2u);
    advanceSeconds(60);
    restartGame();
    streak().load();
    EXPECT_EQ(streak().streak(), 0);
    EXPECT_FALSE(data().isForcedRretreat(StreakManager::kForcedQuitMark));

    // Started with streak 0 (no bonuses) and killed: nothing to lose.
    restartGame();
    streak().load();
    EXPECT_EQ(streak().streak(), 0);
}

// Winning an older level that started with bonuses clears the mark, so the next start keeps the streak.
TEST_F(StreakTest, AnyMainLevelWinClearsTheBonusMark) {
    showBattle();
    playNewest(true);
    playNewest(true);
    LevelManager::getInstance().setSelectedLevel(5);
    ASSERT_FALSE(streak().getStreakGift().empty());
    streak().checkStreakForWin();
    EXPECT_EQ(streak().streak(), 2);
    restartGame();
    streak().load();
    EXPECT_EQ(streak().streak(), 2);
    EXPECT_TRUE(streak().isStreakOpen());
}

TEST_F(StreakTest, TheMoveReductionIsFixedPerLevelOnceItApplies) {
    showBattle();
    for (int i = 0; i < 3; ++i)
        playNewest(true);
    auto& levels = LevelManager::getInstance();
    const int newest = levels.getUnlockLevelId();
    levels.setSelectedLevel(newest);
    EXPECT_EQ(streak().movesChange(newest), 4);
    levels.setSelectedLevel(newest - 1);
    EXPECT_EQ(streak().movesChange(newest - 1), 0) << "an older level is not reduced";
    playNewest(false);
    levels.setSelectedLevel(newest);
    EXPECT_EQ(streak().movesChange(newest), 4) << "kept after the streak ended";
    restartGame();
    streak().load();
    EXPECT_EQ(streak().movesChange(newest), 4);
    EXPECT_EQ(data().getStreakMovesChange().at(newest), 4);
}

TEST_F(StreakTest, ALevelSeedListOrTheSwitchTurnsItOff) {
    showBattle();
    UserProperties::getInstance().levelSeeds.push_back({});
    streak().load();
    EXPECT_FALSE(streak().isStreakOpen());
    EXPECT_TRUE(playNewest(true).empty());
    EXPECT_EQ(streak().streak(), 0);
    UserProperties::getInstance().levelSeeds.clear();
    UserProperties::getInstance().streak.show = false;
    streak().load();
    EXPECT_FALSE(streak().isStreakOpen());
}

TEST_F(StreakTest, ProgressNodeAndAnnouncement) {
    showBattle();
    playNewest(true);
    playNewest(true);
    StreakShow* big = StreakShow::create(true);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(big->control(), nullptr);
    EXPECT_EQ(text(big->control(), StreakShow::kCount), "2");
    EXPECT_EQ(
        zorm::CommonTools::getAnimation(big->control()->getChildByName(StreakShow::kFlame))->getPlayer()->getActionID(),
        7 + 2);
    data().setEnterMainMapTimes(2);
    EXPECT_TRUE(streak().shouldQueueAnnouncement());
    EXPECT_FALSE(streak().shouldQueueAnnouncement()) << "once";
    ASSERT_NE(zq::UIManager::getInstance().popUpFormByName(zorm::UIFormStreakOp::kForm, false), nullptr);
}

} // namespace
