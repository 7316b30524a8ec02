// What the phases share with the pieces: arming, the battery counters, and the pending tests the controller asks.
#include "FakeFamilies.h"
#include "TextBoard.h"

namespace {

using namespace boardtest;

class ArmingTest : public BoardTest {};

TEST_F(ArmingTest, ArmsOnlyObstaclesThatWaitForIt) {
    build("11 r  90\n"
          "12 13 g");
    board().matchList.emplace_back(at(0, 1));
    struct Case {
        int row, column;
        bool checkList;
        bool armed;
    };
    const Case cases[] = {
        {1, 0, false, true},  // a block
        {1, 1, false, false}, // a colour piece never waits to be armed
        {0, 1, false, true},  // a block in the match list ...
        {0, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row * 10 + c.column);
        board().changeIsCanBeTrigger(c.row, c.column, c.checkList);
        EXPECT_EQ(at(c.row, c.column)->canBeTriggered, c.armed);
    }
    // ... is skipped when the list is checked.
    at(0, 1)->canBeTriggered = false;
    board().changeIsCanBeTrigger(0, 1, true);
    EXPECT_FALSE(at(0, 1)->canBeTriggered);
    // Hits reach cells off the board; nothing happens there.
    board().changeIsCanBeTrigger(-1, 0, false);
    board().changeIsCanBeTrigger(0, 9, true);
}

TEST_F(ArmingTest, BatteryEnergyCountsOnlyRegisteredColours) {
    build("r");
    board().addBatteryEnergy(CandyColor::Red);
    EXPECT_TRUE(board().batteryEnergy.empty());
    board().addBatteryColor(1);
    board().addBatteryColor(4);
    board().addBatteryEnergy(CandyColor::Red);
    board().addBatteryEnergy(CandyColor::Red);
    board().addBatteryEnergy(CandyColor::Blue);
    board().addBatteryColor(1);
    EXPECT_EQ(board().batteryEnergyOf(1), 2);
    EXPECT_EQ(board().batteryEnergyOf(4), 0);
    EXPECT_EQ(board().batteryEnergyOf(5), 0);
}

TEST_F(ArmingTest, ChargersTakeThePieceUnderThemAndReportWhenFull) {
    build("g r");
    eng::Ptr<FakeCharger> charger(fake<FakeCharger>(kind::Charger));
    charger->setPos(0, 1);
    board().tops.emplace_back(charger.get());
    board().initAllChargeWithCreateData();
    ASSERT_EQ(board().chargers.size(), 1u);
    EXPECT_EQ(charger->model, kind::Red);
    // Without a slot the piece stays on its cell, shown smaller.
    EXPECT_FLOAT_EQ(at(0, 1)->getScale(), 0.6f);
    EXPECT_FALSE(board().hasChargerBoxsRun());
    EXPECT_FALSE(board().hasCandyRunning(false));
    charger->full = true;
    EXPECT_TRUE(board().hasChargerBoxsRun());
    EXPECT_TRUE(board().hasCandyRunning(false));
}

TEST_F(ArmingTest, AFlipFloorDueToTurnKeepsTheBoardRunningWhenAsked) {
    build("r");
    eng::Ptr<FakeFlip> flip(fake<FakeFlip>(kind::FlipFloorUp));
    board().flipFloors.push_back(flip.get());
    EXPECT_FALSE(board().anyFlipFloorToTurn());
    flip->needFlip = true;
    EXPECT_TRUE(board().anyFlipFloorToTurn());
    EXPECT_TRUE(board().hasCandyRunning(true));
    EXPECT_FALSE(board().hasCandyRunning(false));
}

} // namespace
