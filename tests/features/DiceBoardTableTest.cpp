// The dice board's table as the game ships it: the cells' gifts and their one-hour boosters, and the stages that
// laps fall in, with the fifth stage's length repeating and the rows after it paying the later stages.

#include "Classes/data/RDHalloweenAct.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const zorm::RDHalloweenAct& board() {
    zq::EditorDataManager::getInstance().initGameDataWithFile(std::string(QB_BUILT_ASSETS) + "/gamedata.bin");
    auto& runData = zorm::RunDataManager::getInstance();
    runData.initDatas();
    return *runData.getRunData<zorm::RDHalloweenAct>(zorm::RunDataManager::HALLOWEEN_ACT);
}

} // namespace

TEST(DiceBoardTableTest, CellsGiveTheirGiftsWithOneHourBoostersWhereMarked) {
    const auto& table = board();
    EXPECT_EQ(table.GetAllStepReward().size(), 28u);
    EXPECT_EQ(table.GetAllGiftUp().size(), 28u);
    EXPECT_TRUE(table.GetGoodsWithStep(0).first.empty());
    const auto [coins, percents] = table.GetGoodsWithStep(1);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].item, ItemType_Gold);
    EXPECT_FALSE(coins[0].limited);
    EXPECT_EQ(percents.size(), 3u);
    // Cell 2's hammer is marked as a one-hour copy; cell 6's refresh is not.
    EXPECT_TRUE(table.GetGoodsWithStep(2).first.at(0).limited);
    EXPECT_FALSE(table.GetGoodsWithStep(6).first.at(0).limited);
    // A cell off the board has nothing, and the start, which has no gift, has no animation; a gift has its picture.
    EXPECT_TRUE(table.GetGoodsWithStep(28).first.empty());
    EXPECT_TRUE(table.GetGoodsWithStep(28).second.empty());
    EXPECT_EQ(table.GetAllGiftUpAni(0).animation, -1);
    EXPECT_GE(table.GetAllGiftUpAni(5).animation, 0);
    EXPECT_EQ(table.GetAllGiftUpAni(99).action, -1);
}

TEST(DiceBoardTableTest, LapsFallInStagesAndLaterStagesRepeatTheFifth) {
    const auto& table = board();
    // Stages of 1, 2, 3, 4 and 5 laps, then a sixth row of 5.
    const std::pair<int, int> lapToStage[] = {{0, 1},  {1, 1},  {2, 2},  {3, 2},  {4, 3},  {6, 3},  {7, 4},
                                              {10, 4}, {11, 5}, {15, 5}, {16, 6}, {20, 6}, {21, 7}, {25, 7}};
    for (const auto& [lap, stage] : lapToStage)
        EXPECT_EQ(table.GetCurrentWheelInStage(0, lap), stage) << lap;
    EXPECT_EQ(table.GetCurrentWheelInStage(1, 3), 0);

    // The sixth row pays stage 6 and every stage after it, and gives their lap counts.
    EXPECT_EQ(table.GetStageReward(0, 6), table.GetStageReward(0, 9));
    EXPECT_NE(table.GetStageReward(0, 6), table.GetStageReward(0, 5));
    EXPECT_EQ(table.GetCurrentStageWheel(0, 6), 5);
    EXPECT_EQ(table.GetCurrentStageWheel(0, 1), 1);
    EXPECT_EQ(table.GetCurrentStageOverWheel(0, 1), 0);
    EXPECT_EQ(table.GetCurrentStageOverWheel(0, 4), 6);
    EXPECT_EQ(table.GetCurrentStageOverWheel(0, 8), 25);
    // Laps done within the stage, as the board shows them: lap 8 is the second of stage 4's four.
    EXPECT_EQ(8 - table.GetCurrentStageOverWheel(0, table.GetCurrentWheelInStage(0, 8)) - 1, 1);
    // No such user type, or no stage yet.
    EXPECT_TRUE(table.GetStageReward(3, 1).empty());
    EXPECT_TRUE(table.GetStageReward(0, 0).empty());
    EXPECT_EQ(table.GetCurrentStageWheel(3, 2), 0);
}
