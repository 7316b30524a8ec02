// Obstacles and covers: what one hit does to each (armed or not), what they keep of their cell's words, what they
// block, how ice, rocks and infection spread after a move, and how they count for goals.
#include "BoardObjects.h"
#include "GameTables.h"

#include "Classes/board/BlockBoxSprite.h"
#include "Classes/board/HoneyFloorSprite.h"
#include "Classes/board/IceBoxSprite.h"
#include "Classes/board/InfectionBlockBoxSprite.h"
#include "Classes/board/RockBoxSprite.h"
#include "Classes/board/SpecialItemLogic.h"
#include "Classes/board/TBoxBoxSprite.h"

#include <algorithm>

namespace {

using boardtest::area;
using boardtest::BoardTest;
using boardtest::normalised;
using State = BoxSprite::State;

// Long enough for every removal and opening to play out.
constexpr float kSettle = 1.5f;

// Hits a cell as the board's hit paths do: arm it (or not), then delete what stands there, and let it play out.
void hitCell(Board& board, int row, int column, bool armed) {
    // Arming has to come first, because the delete depends on it: an unarmed block, rock, shell,
    // honey pot or box stays as it is.
    if (armed)
        board.changeIsCanBeTrigger(row, column, false);
    // The piece is chosen before the cover, so a hit on a masked or boxed cell goes in through the
    // piece and the cover takes it from there. The cover is aimed at directly when the cell gives
    // no piece.
    BoxSprite* target = board.getCandy(row, column, true);
    if (!target)
        target = board.getTop(row, column).first;
    board.deleteBoxSprite(target, DeleteOptions{});
}

template <class Family>
int countOf(const Board::Pieces& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const auto& p) { return dynamic_cast<Family*>(p.get()); }));
}

class Obstacles : public BoardTest {
protected:
    // Plays the hit out, so the checks that follow see a settled board. Tests that look at the
    // moment between the hit and its end call hitCell instead.
    void hit(int row, int column, bool armed = true) {
        hitCell(board(), row, column, armed);
        run(kSettle);
    }
    const CellInfo& cell(int row, int column) { return *board().getCellInfo(row, column); }
};

// ---- what a hit does, family by family

struct HitCase {
    const char* name;
    const char* board;
    int hits;
    bool armed;
    // The piece left on the cell, and the cell's first floor, second floor and first cover afterwards.
    const char* after;
    // For blocks, wood and boxes the amount above the family's first number is the layers left
    // less one: 13 is a block of four layers and 10 a block of one. A 0 means that the slot is
    // empty.
    CandyAndTargetID floor1, floor2, cover1;
};

TEST_F(Obstacles, EachHitTakesOneLayerOnlyWhenArmed) {
    // Block 13 becomes 12, 11 and 10 and goes with the fourth hit; box 111 becomes 110, then
    // opens. The honey pot over wood 21 leaves 21, while a piece over wood 22 leaves 21: the spill
    // takes no layer, the removed piece does.
    const HitCase cases[] = {
        {"a four-layer block loses one layer", "13", 1, true, "12", 0, 0, 0},
        {"a four-layer block goes after four hits", "13", 4, true, ".", 0, 0, 0},
        {"an unarmed hit leaves a block as it is", "12", 1, false, "12", 0, 0, 0},
        {"a rock breaks at the first armed hit", "90", 1, true, ".", 0, 0, 0},
        {"an unarmed rock stays", "90", 1, false, "90", 0, 0, 0},
        {"an infection block takes no hit", "280", 3, true, "280", 0, 0, 0},
        {"a shell goes at an armed hit", "410", 1, true, ".", 0, 0, 0},
        {"an unarmed shell stays", "417", 1, false, "417", 0, 0, 0},
        {"a crown is collected", "100", 1, true, ".", 0, 0, 0},
        {"a treasure off an exit stays", "30", 1, true, "30", 0, 0, 0},
        {"a honey pot spills a honey floor", "150", 1, true, ".", kind::HoneyFloor, 0, 0},
        {"a honey pot over wood leaves the wood alone", "150+f21", 1, true, ".", kind::Wood + 1, 0, 0},
        {"an unarmed honey pot stays", "150", 1, false, "150", 0, 0, 0},
        {"ice under a piece breaks with it", "r+f40", 1, true, ".", 0, 0, 0},
        {"a honey floor under a piece goes with it", "r+f151", 1, true, ".", 0, 0, 0},
        {"wood under a piece loses one layer with it", "r+f22", 1, true, ".", kind::Wood + 1, 0, 0},
        {"ice under a mask stays: the mask takes the hit", "r+f40+c120", 1, true, "r", 0, kind::Ice, 0},
        {"a mask takes the hit and the piece stays", "r+c120", 1, true, "r", 0, 0, 0},
        {"a box of three layers loses one", "r+c112", 1, true, "r", 0, 0, kind::TreasureBox + 1},
        {"an unarmed box keeps its layers", "r+c112", 1, false, "r", 0, 0, kind::TreasureBox + 2},
        {"the last layer of a box opens it and the piece stays", "r+c111", 2, true, "r", 0, 0, 0},
        {"a stick stays while the piece goes", "r+c214", 1, true, ".", 0, 0, 0},
    };
    for (const HitCase& c : cases) {
        build(c.board);
        // The cell is armed afresh for each hit of an armed case, since a hit uses up the arming.
        for (int i = 0; i < c.hits; ++i)
            hit(0, 0, c.armed);
        EXPECT_EQ(area(board(), 1, 1), normalised(c.after)) << c.name;
        EXPECT_EQ(cell(0, 0).floors[0], c.floor1) << c.name;
        EXPECT_EQ(cell(0, 0).floors[1], c.floor2) << c.name;
        EXPECT_EQ(cell(0, 0).covers[0], c.cover1) << c.name;
        EXPECT_EQ(board().getBoardState(), State::Idle) << c.name;
        EXPECT_FALSE(board().isRunning()) << c.name;
    }
}

TEST_F(Obstacles, ABlockStaysTheSameObjectAndShowsItsLayersLeft) {
    build("12");
    // The handle keeps the block alive, so an equal address below means the same object and not a
    // new one in reused memory.
    eng::Ptr<BoxSprite> block(at(0, 0));
    hit(0, 0);
    ASSERT_EQ(at(0, 0), block.get());
    EXPECT_EQ(block->getType(), kind::Block + 1);
    EXPECT_EQ(static_cast<BlockBoxSprite*>(block.get())->layersShown(), 2);
    EXPECT_FALSE(block->canBeTriggered) << "the arming is used up by the hit";
    // A second hit of the same action comes unarmed.
    board().deleteBoxSprite(block.get(), DeleteOptions{});
    EXPECT_EQ(block->getType(), kind::Block + 1);
    // A refused hit has to leave the piece idle, or later hits and scans would pass it by as if it
    // were still being removed.
    EXPECT_EQ(block->getState(), State::Idle);
}

TEST_F(Obstacles, ATreasureIsCollectedOnlyOnAnExitCell) {
    for (bool exit : {false, true}) {
        build(exit ? "30+x" : "30");
        eng::Ptr<BoxSprite> treasure(at(0, 0));
        // Calls destroy directly, past deleteBoxSprite, so the exit rule has to hold in the
        // treasure's own removal.
        treasure->destroy();
        run(kSettle);
        EXPECT_EQ(at(0, 0) == nullptr, exit) << exit;
    }
}

TEST_F(Obstacles, HoneySpilledOnHoneyOnlySplashes) {
    build("150+f151");
    ASSERT_EQ(countOf<HoneyFloorSprite>(board().bottoms), 1);
    // Held so that a new floor could not take the old one's address and pass for it.
    eng::Ptr<BoxSprite> floor(board().getBottom(0, 0).first);
    hit(0, 0);
    EXPECT_EQ(cell(0, 0).floors[0], kind::HoneyFloor);
    EXPECT_EQ(countOf<HoneyFloorSprite>(board().bottoms), 1);
    EXPECT_EQ(board().getBottom(0, 0).first, floor.get()) << "the honey that was there stays";
}

TEST_F(Obstacles, ShellsAddTimeOrCountAsTheyGo) {
    struct ShellCase {
        CandyAndTargetID kind;
        float seconds;
        int counted;
    };
    for (const ShellCase& c : {ShellCase{410, 0, 0}, ShellCase{415, 0, 1}, ShellCase{416, 5, 0}, ShellCase{417, 10, 0},
                               ShellCase{418, 15, 0}}) {
        build(std::to_string(c.kind));
        // Set in advance, so the last check can tell whether the shell cleared it. Shell 416 adds
        // 5 seconds and clears it; 415 is counted, adds no time and leaves it set.
        controller().finished = true;
        float before = controller().timeLeft;
        hit(0, 0);
        EXPECT_EQ(at(0, 0), nullptr) << c.kind;
        // The gain has to equal the shell's seconds, so the clock must not run down while the hit
        // plays out.
        EXPECT_FLOAT_EQ(controller().timeLeft - before, c.seconds) << c.kind;
        EXPECT_EQ(controller().shellsCollected, c.counted) << c.kind;
        // Only a time shell reopens a finished level.
        EXPECT_EQ(controller().finished, c.seconds == 0) << c.kind;
    }
}

TEST_F(Obstacles, AnOpeningBoxCollectsTheCrownUnderItAndJoinsTheOpenedSet) {
    build("100+c110 r");
    hit(0, 0);
    EXPECT_EQ(area(board(), 1, 2), normalised(". r"));
    EXPECT_TRUE(board().tops.empty());
    EXPECT_TRUE(board().openedBoxes.contains({0, 0}));
}

TEST_F(Obstacles, GoalsCountWhatLeavesTheBoard) {
    // The rock, crown, shell and honey floor goals count each one as it goes; a splash over honey is not honey
    // cleared, so the honey pot spilling on the last cell adds nothing.
    build(boardtest::LevelText("90 100 410 r+f151 150+f151",
                               {{kind::Rock, 5}, {kind::Crown, 5}, {kind::Shell, 5}, {kind::HoneyFloor, 5}}));
    // Column 3 brings the one honey floor that counts and column 4 brings none. Each goal asks for
    // 5, so no goal is met part of the way through the row.
    for (int column = 0; column < 5; ++column)
        hit(0, column);
    for (const Target& goal : controller().goals)
        EXPECT_EQ(goal.collected, 1) << goal.kind;
}

// ---- what they block

TEST_F(Obstacles, SticksBlockTheSwapAcrossTheirSideAndNothingBreaksThem) {
    // 202 stands on the right side of its cell, 212 on both sides.
    build("r+c202 g b+c212 y");
    // The answer 2 stands for a stick between the two cells; the 0 in the next test stands for a
    // piece that cannot be swapped at all.
    EXPECT_EQ(board().canBeSwaped(at(0, 0), at(0, 1)), 2) << "across the stick";
    EXPECT_EQ(board().canBeSwaped(at(0, 1), at(0, 2)), 2) << "into a cell fenced on its left";
    EXPECT_EQ(board().canBeSwaped(at(0, 2), at(0, 3)), 2) << "out of it on the right";
    size_t sticks = board().tops.size();
    board().getTop(0, 2).second->destroy();
    EXPECT_EQ(board().tops.size(), sticks);
}

TEST_F(Obstacles, CoveredAndFixedPiecesCannotBeSwapped) {
    // The even columns hold a masked piece, a rock, an infection block and a block. The odd ones
    // hold free colour pieces, so the refusal comes from the first piece of each pair.
    build("r+c120 g 90 b 280 y 10 o");
    for (int column : {0, 2, 4, 6})
        EXPECT_EQ(board().canBeSwaped(at(0, column), at(0, column + 1)), 0) << column;
}

// ---- spreading

struct SpreadCase {
    const char* name;
    const char* board;
    // Where a new obstacle is expected, or (-1, -1) for none.
    IntPos grown;
};

// With the ice at (1, 1), up is (2, 1), down (0, 1), right (1, 2) and left (1, 0). The cases close
// the directions tried earlier, so the cell that grows shows the order.
TEST_F(Obstacles, IceSpreadsUpDownRightLeftToAMovablePiece) {
    // The ice is always in the middle of a 3 x 3 board; its neighbours decide.
    const SpreadCase cases[] = {
        {"up first", "r g b\ny o+f40 p\nr g b", {2, 1}},
        {"not onto a piece that cannot move", "r 10 b\ny o+f40 p\nr g b", {0, 1}},
        {"not under a charger", "r g+c430 b\ny o+f40 p\nr g b", {0, 1}},
        {"not where a second floor is", "r g+f130 b\ny o+f40 p\nr 90 b", {1, 2}},
        {"right before left", "r 90 b\ny o+f40 p\nr 90 b", {1, 2}},
        {"left last", "r 90 b\ny o+f40 100\nr 90 b", {1, 0}},
        {"none to spread to", "r 90 b\n90 o+f40 90\nr 90 b", {-1, -1}},
    };
    for (const SpreadCase& c : cases) {
        build(boardtest::LevelText(c.board, {{kind::Ice, 2}}));
        auto* ice = dynamic_cast<IceBoxSprite*>(board().getBottom(1, 1).second);
        ASSERT_TRUE(ice) << c.name;
        bool spread = c.grown[0] >= 0;
        EXPECT_EQ(ice->makeIceNeighbour(), spread) << c.name;
        EXPECT_EQ(countOf<IceBoxSprite>(board().bottoms), spread ? 2 : 1) << c.name;
        // The goal starts at 2 and grows by one with the new ice, so spreading does not bring its
        // end nearer.
        EXPECT_EQ(controller().goals[0].needed, spread ? 3 : 2) << c.name << ": the ice goal tracks the ice";
        if (spread) {
            EXPECT_EQ(cell(c.grown[0], c.grown[1]).floors[1], kind::Ice) << c.name;
            EXPECT_TRUE(dynamic_cast<IceBoxSprite*>(board().getBottom(c.grown[0], c.grown[1]).second)) << c.name;
        }
    }
}

TEST_F(Obstacles, OnlyTheFirstIceInBoardOrderThatCanSpreadDoes) {
    // The ice in the corner has nowhere to go; the next one spreads, and only once.
    build("r g b y\n90 y g o\nr+f40 90 b+f40 p");
    board().makeIceNeighbour();
    EXPECT_EQ(countOf<IceBoxSprite>(board().bottoms), 3);
    // The ice at (0, 0) has rocks above it and on its right. The one at (0, 2) takes the cell
    // above, and the count goes from 2 to 3: the new ice does not spread in the same call.
    EXPECT_EQ(cell(1, 2).floors[1], kind::Ice);
}

TEST_F(Obstacles, ARockSpreadsUpDownLeftRightOverAColouredPiece) {
    // Unlike ice, a rock tries left before right. With a treasure above and a block below, neither
    // of which has a colour, it takes (1, 0) although (1, 2) is open to it too.
    const SpreadCase cases[] = {
        {"up first", "r g b\ny 90 p\nr g b", {2, 1}},
        {"not over a covered piece", "r g+c120 b\ny 90 p\nr g b", {0, 1}},
        {"not over a stick's cell either", "r g+c201 b\ny 90 p\nr g b", {0, 1}},
        {"not over a face-down flip floor", "r g+f490 b\ny 90 p\nr g b", {0, 1}},
        {"not over a piece without a colour", "r 30 b\ny 90 p\nr 10 b", {1, 0}},
        {"right last", "r 30 b\n100 90 p\nr 10 b", {1, 2}},
        {"none to spread over", "r 30 b\n100 90 150\nr 10 b", {-1, -1}},
    };
    for (const SpreadCase& c : cases) {
        build(boardtest::LevelText(c.board, {{kind::Rock, 1}}));
        auto* rock = dynamic_cast<RockBoxSprite*>(at(1, 1));
        ASSERT_TRUE(rock) << c.name;
        bool spread = c.grown[0] >= 0;
        EXPECT_EQ(rock->makeRockNeighbour(), spread) << c.name;
        EXPECT_EQ(board().count(kind::Rock), spread ? 2 : 1) << c.name;
        EXPECT_EQ(controller().goals[0].needed, spread ? 2 : 1) << c.name << ": the rock goal tracks the rocks";
        if (spread) {
            EXPECT_EQ(at(c.grown[0], c.grown[1])->getType(), kind::Rock) << c.name;
        }
    }
}

TEST_F(Obstacles, InfectionGoesFirstAndDrawsSortedCandidatesWithTheLevelSeed) {
    // Two blocks share candidates; each candidate is offered once, in board order.
    for (int seed = 1; seed <= 6; ++seed) {
        build("r 280 g\n90 b 280\ny o p", seed);
        ASSERT_EQ(board().infections.size(), 2u);
        // The copy draws the same numbers as the level's generator without advancing it, so the
        // test can foretell the pick. It has to be taken before makeNewRock draws.
        game::Random copy = controller().getRandom();
        // The colour pieces next to a block, each once, by row: the yellow corner touches neither block.
        const IntPos sorted[] = {{0, 1}, {0, 2}, {1, 1}, {2, 0}, {2, 2}};
        // Corners count as touching: (0, 1) meets the block at (1, 2) only diagonally. (1, 1) and
        // (2, 2) touch both blocks but stand in the list once; a second entry would shift the
        // index and change the pick. The draw runs from 0 to 4, one number for each of the five
        // candidates.
        IntPos expected = sorted[copy.random(0, 4)];
        controller().obstacleMark = false;
        board().makeNewRock();
        EXPECT_EQ(at(expected[0], expected[1])->getType(), kind::Rock) << "seed " << seed;
        EXPECT_EQ(board().count(kind::Rock), 2) << "the rock itself did not spread";
        EXPECT_TRUE(controller().obstacleMark);
    }
}

TEST_F(Obstacles, WithNothingToInfectTheFirstRockInBoardOrderSpreads) {
    build("30 280 10\n10 10 10\ny 90 90");
    board().makeNewRock();
    // The neighbours of the infection block have no colour, so the turn passes to the rocks. The
    // rock at (0, 1) has a block above it and takes the yellow piece at (0, 0); one rock is added,
    // no more.
    EXPECT_EQ(area(board(), 3, 3), normalised("30 280 10\n10 10 10\n90 90 90"));
}

TEST_F(Obstacles, AMoveThatBreaksARockSpreadsNoRockAfterIt) {
    for (bool breakOne : {false, true}) {
        build("r g b y\ny 90 p o\nr g 90 o");
        board().endOfMove = true;
        if (breakOne)
            hitCell(board(), 0, 2, true);
        // Counted after the hit, so a broken rock is already out of the number. hitCell lets no
        // time pass between the break and the frames below.
        int rocks = board().count(kind::Rock);
        // Thirty frames make half a second. One new rock over that time also shows that a move
        // spreads once, not once a frame.
        for (int frame = 0; frame < 30; ++frame)
            board().doSpecilBoxSpriteLogic(1.0f / 60);
        EXPECT_EQ(board().count(kind::Rock), breakOne ? rocks : rocks + 1) << breakOne;
    }
}

TEST_F(Obstacles, AMoveThatBreaksIceSpreadsNoIceAfterIt) {
    for (bool breakOne : {false, true}) {
        // Hitting (0, 0) breaks one ice and leaves the one at (1, 1), which has movable
        // neighbours, so the missing growth comes from the break and not from a lack of room.
        build("r g b\ny o+f40 p\nr+f40 g b");
        board().endOfMove = true;
        if (breakOne)
            hitCell(board(), 0, 0, true);
        int ices = countOf<IceBoxSprite>(board().bottoms);
        for (int frame = 0; frame < 30; ++frame)
            board().doSpecilBoxSpriteLogic(1.0f / 60);
        EXPECT_EQ(countOf<IceBoxSprite>(board().bottoms), breakOne ? ices : ices + 1) << breakOne;
    }
}

// ---- the treasure box with its skeleton look

class TreasureBox : public boardtest::GameTablesTest {};

TEST_F(TreasureBox, ItHoldsThePieceInItsSlotAndLetsItGoWhenItOpens) {
    build("r+c111 g");
    auto* box = dynamic_cast<TBoxBoxSprite*>(board().getTop(0, 0).first);
    ASSERT_TRUE(box && box->getSkeletonNode());
    eng::Ptr<BoxSprite> held(board().getCandy(0, 0, true));
    ASSERT_TRUE(held);
    EXPECT_EQ(at(0, 0), nullptr) << "in the slot, out of the piece list";

    hitCell(board(), 0, 0, true);
    EXPECT_EQ(box->getType(), kind::TreasureBox) << "the kind changes at once";
    EXPECT_EQ(box->layersShown(), 2) << "the label waits for the layer's opening";
    run(kSettle);
    EXPECT_EQ(box->layersShown(), 1);
    EXPECT_EQ(board().getCandy(0, 0, true), held.get());

    // The box leaves the board after this hit; the handle keeps it alive for the parent check at
    // the end.
    eng::Ptr<TBoxBoxSprite> keep(box);
    hitCell(board(), 0, 0, true);
    EXPECT_EQ(board().runningMarkers().count(TBoxBoxSprite::kRunOpening), 1u) << "the board waits for the opening";
    EXPECT_EQ(board().getCellInfo(0, 0)->covers[0], 0);
    run(kSettle);
    EXPECT_FALSE(board().isRunning());
    EXPECT_EQ(at(0, 0), held.get()) << "back on the board, on its cell";
    EXPECT_EQ(held->getRow(), 0);
    EXPECT_TRUE(board().tops.empty());
    EXPECT_EQ(keep->getParent(), nullptr);
}

TEST_F(TreasureBox, ALineThroughABoxWithLayersLeftLeavesItsPieceAloneAndTheBoardFree) {
    // The line takes a layer; a hit kept waiting for a release that never comes would keep the board busy.
    build("r g+c112 b y");
    eng::Ptr<BoxSprite> held(board().getCandy(0, 1, true));
    // The line starts at column 3, whose uncovered piece is not forced into it, and passes column
    // 2 before the box at column 1. The box goes from kind + 2 to kind + 1: one layer gone, the
    // piece still inside.
    SpecialItemLogic::doHorizontalLineLogicWithEffect(&board(), 0, 3, kind::HorizontalStripe, 0, false, {}, false,
                                                      false, false);
    run(kSettle);
    EXPECT_EQ(board().getTop(0, 1).first->getType(), kind::TreasureBox + 1);
    EXPECT_EQ(board().getCandy(0, 1, true), held.get());
    EXPECT_EQ(held->getState(), State::Idle);
    EXPECT_EQ(board().getBoardState(), State::Idle);
}

TEST_F(TreasureBox, AnOpeningBoxIgnoresFurtherHitsAndLowersItsMarkerOnce) {
    build("r+c110 g");
    for (int i = 0; i < 3; ++i)
        hitCell(board(), 0, 0, true);
    // Three hits, one marker: raised at each hit and lowered once, it would end at 2 and keep the
    // board busy.
    EXPECT_EQ(board().runningMarkers().at(TBoxBoxSprite::kRunOpening), 1);
    run(kSettle);
    EXPECT_FALSE(board().isRunning());
    // The extra hits do not reach the piece either: it is back on its cell once the box is gone.
    EXPECT_EQ(area(board(), 1, 2), normalised("r g"));
}

} // namespace
