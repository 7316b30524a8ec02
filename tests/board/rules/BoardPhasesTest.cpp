// The end-of-move phases: their order, one per idle frame, the collect-floor pass that cuts in when a phase asks
// for it, what a broken ice or rock skips, the desk lamps, and the battery blast.
#include "../FakeFamilies.h"
#include "../TextBoard.h"

namespace {

using namespace boardtest;

class PhasesTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        phaseLog().clear();
    }
    // Places a fake on a cell, in the board's list of its layer.
    template <class T>
    T* on(Board::Pieces& list, CandyAndTargetID k, int row, int column) {
        T* f = fake<T>(k);
        f->setPos(row, column);
        list.emplace_back(f);
        return f;
    }
    template <class F, class T>
    F* listed(std::vector<T*>& list, CandyAndTargetID k) {
        F* f = fake<F>(k);
        keep_.emplace_back(f);
        list.push_back(f);
        return f;
    }
    // One idle frame; what it logged.
    std::vector<std::string> frame(bool* emptied = nullptr) {
        phaseLog().clear();
        bool empty = board().doSpecilBoxSpriteLogic(1.0f / 60);
        if (emptied)
            *emptied = empty;
        return phaseLog();
    }
    void everyFamily() {
        on<FakeIce>(board().bottoms, kind::Ice, 0, 0);
        on<FakeStepBomb>(board().pieces, kind::StepBomb, 1, 1);
        on<FakeRock>(board().pieces, kind::Rock, 1, 2);
        listed<FakeDyeing>(board().dyeingFloors, kind::DyeingFloor);
        listed<FakeLamp>(board().deskLamps, kind::DeskLamp);
        listed<FakeBelt>(board().conveyors, kind::Conveyor);
        listed<FakeCollect>(board().collectFloors, kind::CollectFloor);
        listed<FakeFlip>(board().flipFloors, kind::FlipFloorUp);
        listed<FakeCharger>(board().chargers, kind::Charger);
        listed<FakeBattery>(board().batteries, kind::Battery)->charge = -1;
        board().addBatteryColor(1);
    }
    std::vector<eng::Ptr<BoxSprite>> keep_;
};

using Log = std::vector<std::string>;

TEST_F(PhasesTest, RunsOnePhasePerIdleFrameInTheirOrder) {
    build("r g b\n"
          "y p o");
    everyFamily();
    board().endOfMove = true;
    bool empty = true;
    // Building the queue runs the collect floors at once.
    EXPECT_EQ(frame(&empty), Log{"collect"});
    EXPECT_FALSE(empty);
    EXPECT_FALSE(board().endOfMove);
    const Log frames[] = {
        {"ice"},    {},          // the elves: none
        {"dyeing"}, {"collect"}, // the dyeing floors asked for a collect pass before the next phase
        {"lamp"},   {"belt"},    {"collect"}, {"recover"}, {"step"}, {"rock"}, {"charge"},
    };
    for (const auto& expected : frames) {
        EXPECT_EQ(frame(&empty), expected);
        EXPECT_FALSE(empty);
    }
    EXPECT_EQ(frame(&empty), Log{"flip"});
    EXPECT_TRUE(empty);
    // With the queue empty the idle duties run: the chargers, then the batteries and the lamps.
    EXPECT_EQ(frame(&empty), (Log{"charge", "lamp"}));
    EXPECT_TRUE(empty);
}

TEST_F(PhasesTest, BrokenIceOrRockSpreadsNoneOfItsKind) {
    struct Case {
        bool ice, rock;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        build("r g b\n"
              "y p o");
        phaseLog().clear();
        on<FakeIce>(board().bottoms, kind::Ice, 0, 0);
        on<FakeRock>(board().pieces, kind::Rock, 1, 2);
        board().endOfMove = true;
        board().iceBroken = c.ice;
        board().setRockBroken(c.rock);
        Log all;
        for (int i = 0; i < 20; ++i)
            for (const auto& s : frame())
                all.push_back(s);
        EXPECT_EQ(std::count(all.begin(), all.end(), "ice"), c.ice ? 0 : 1);
        EXPECT_EQ(std::count(all.begin(), all.end(), "rock"), c.rock ? 0 : 1);
        // Both marks last one move only.
        EXPECT_FALSE(board().iceBroken);
        EXPECT_FALSE(board().rockBroken);
    }
}

TEST_F(PhasesTest, LampsBreakOnlyWhenAllAreLitAndHoldTheQueueWhileBusy) {
    build("r g b");
    FakeLamp* first = listed<FakeLamp>(board().deskLamps, kind::DeskLamp);
    FakeLamp* second = listed<FakeLamp>(board().deskLamps, kind::DeskLamp);
    first->lit = true;
    EXPECT_FALSE(board().deskLampRun());
    EXPECT_EQ(std::count(phaseLog().begin(), phaseLog().end(), "lamp gone"), 0);
    first->setState(BoxSprite::State::Animating);
    EXPECT_TRUE(board().deskLampRun());
    first->setState(BoxSprite::State::Idle);
    second->lit = true;
    phaseLog().clear();
    EXPECT_FALSE(board().deskLampRun());
    EXPECT_EQ(std::count(phaseLog().begin(), phaseLog().end(), "lamp gone"), 2);
    EXPECT_TRUE(board().deskLamps.empty());
}

TEST_F(PhasesTest, ABatteryDrainedToZeroBlastsTheTwelveCellsAroundIt) {
    build("r g b y p\n"
          "o r g b y\n"
          "p o . r g\n"
          "y * b y p\n"
          "g b r o p");
    auto* battery = on<FakeBattery>(board().pieces, kind::Battery, 2, 2);
    board().batteries.push_back(battery);
    board().addBatteryColor(1);
    for (int i = 0; i < 3; ++i)
        board().addBatteryEnergy(CandyColor::Red);
    board().bombBattery();
    EXPECT_EQ(phaseLog(), (Log{"drain", "blast"}));
    EXPECT_EQ(board().batteryEnergyOf(1), 0);
    ASSERT_TRUE(battery->blastHit);
    battery->blastHit();
    run(3.0f);
    // Gone on the twelve cells of the blast, except the colour bomb.
    const std::string expected = "r g # y p\n"
                                 "o # # # y\n"
                                 "# # 180 # #\n"
                                 "y * # # p\n"
                                 "g b # o p\n";
    std::string text;
    for (int row = 4; row >= 0; --row) {
        for (int column = 0; column < 5; ++column) {
            BoxSprite* p = at(row, column);
            text += (column ? " " : "") + (p ? pieceWord(p->getType()) : std::string("#"));
        }
        text += "\n";
    }
    EXPECT_EQ(text, expected);
}

} // namespace
