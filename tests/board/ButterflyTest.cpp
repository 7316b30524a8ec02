// Butterflies: which cell one aims at (by goal, by group, sorted by row then column, never a locked cell), how it
// flies there and what it does on landing by its mode, what it holds while it flies, when it counts for a goal,
// the waits that hold it back, and the butterfly swaps.
#include "BoardObjects.h"
#include "SwapTestSupport.h"

#include "Classes/board/ButterflyBoxSprite.h"

namespace {

using boardtest::area;
using boardtest::BoardTest;
using boardtest::normalised;
using State = BoxSprite::State;
constexpr CandyAndTargetID F = kind::Butterfly;
// findTarget returns this pair when the board offers nothing to aim at, so tests compare with it
// before they use a target as a cell.
const IntPos kNone{-1, -1};

// Long enough for any flight (at most 3 x 0.55 s) and the hit it fires.
constexpr float kFlight = 2.5f;

// Tests that go on reading a butterfly after deleteBoxSprite hold it in an eng::Ptr, so that the
// object outlives its place on the board. A raw pointer from butterflyAt gives no such hold.
class Butterfly : public BoardTest {
protected:
    void SetUp() override { BoardTest::SetUp(); }
    // Null when the cell is empty or holds another kind of piece, because the cast is dynamic.
    ButterflyBoxSprite* butterflyAt(int row, int column) { return dynamic_cast<ButterflyBoxSprite*>(at(row, column)); }
};

// One board and the cell findTarget must give on it. The board text is written from the top row
// down while cells count from the bottom left, so in "30 g\nr y" the red piece is (0, 0).
struct AimCase {
    const char* name;
    const char* board;
    // Kind and amount needed, with an optional third value for the amount already collected: {4,
    // 2, 2} is a finished goal for the green pieces.
    std::vector<Target> goals;
    // Objects of the families not built here: covers (+c) and floors (+f) of the text on these cells.
    std::vector<IntPos> covers, floors;
    // Passed to findTarget as its first argument: whether the butterfly sets out from golden
    // floor, which puts cells not yet golden ahead of the rest.
    bool golden;
    // Cells whose cover and floor must not draw the butterfly. Sparing (0, 0) in "r+c120 g+f20"
    // leaves the floor of (0, 1) as the best choice.
    CellSet spared;
    IntPos expected;
};

// The groups are tried in order and the first with a candidate wins. Each case leaves at most one
// cell in the winning group, so the random draw within a group cannot change the expected answer.
// A new case should keep to that, or its result will depend on the seed.
TEST_F(Butterfly, TheFirstGroupWithAFreeCandidateGivesTheTarget) {
    const AimCase cases[] = {
        {"nothing breakable: no target", "30 *", {}, {}, {}, false, {}, kNone},
        {"a piece of the focus goal first", "r g b", {{4, 2}, {5, 2}}, {}, {}, false, {}, {0, 1}},
        {"a complete goal is passed over", "r g b", {{4, 2, 2}, {5, 2}}, {}, {}, false, {}, {0, 2}},
        {"the score goal is never the focus", "r g b", {{131, 100}, {5, 2}}, {}, {}, false, {}, {0, 2}},
        {"a cover before a floor, a piece and a special", "r+c120 g+f20 Vb", {}, {{0, 0}}, {{0, 1}}, false, {}, {0, 0}},
        {"a cover of the focus goal before a piece of none", "r+c120 g", {{120, 1}}, {{0, 0}}, {}, false, {}, {0, 0}},
        {"a piece of the focus goal before a cover of none", "r+c120 g", {{4, 1}}, {{0, 0}}, {}, false, {}, {0, 1}},
        {"a floor before a plain piece", "r g+f20", {}, {}, {{0, 1}}, false, {}, {0, 1}},
        {"any wood layer serves the wood goal", "r g+f21 b+c120", {{20, 3}}, {{0, 2}}, {{0, 1}}, false, {}, {0, 1}},
        {"a plain piece before a special", "Vr b Br", {}, {}, {}, false, {}, {0, 1}},
        {"with a treasure to bring down, the piece under it", "30 g\nr y", {{30, 1}}, {}, {}, false, {}, {0, 0}},
        {"a spared cell keeps its cover and floor", "r+c120 g+f20", {}, {{0, 0}}, {{0, 1}}, false, {{0, 0}}, {0, 1}},
        {"charger and face-down flip floor cells are out of reach", "r+c430 g+f490 b", {}, {}, {}, false, {}, {0, 2}},
        {"from golden floor, a covered cell not yet golden first",
         "r+f130 g b+c120",
         {},
         {{0, 2}},
         {},
         true,
         {},
         {0, 2}},
        {"from golden floor, then a bare cell not yet golden", "r+f130 g", {}, {}, {}, true, {}, {0, 1}},
    };
    for (const AimCase& c : cases) {
        // A fresh board for each case matters because findTarget locks the cell it returns, and a
        // lock left from the previous case would shift the next answer.
        build(boardtest::LevelText(c.board, c.goals));
        for (IntPos p : c.covers)
            boardtest::addCover(board(), board().getCellInfo(p[0], p[1])->covers[0], p[0], p[1]);
        for (IntPos p : c.floors) {
            const CellInfo* cell = board().getCellInfo(p[0], p[1]);
            // A cell has two floor words, and the first may be 0 when the floor sits in the
            // second, so the object is made from whichever is set.
            boardtest::addFloor(board(), cell->floors[0] ? cell->floors[0] : cell->floors[1], p[0], p[1]);
        }
        EXPECT_EQ(board().findTarget(c.golden, c.spared), c.expected) << c.name;
        // With no target there is no cell to look up, so the lock is checked just for real
        // answers.
        if (c.expected != kNone) {
            EXPECT_TRUE(board().isLockByButterfly(c.expected[0], c.expected[1])) << c.name << ": the cell is locked";
        }
    }
}

TEST_F(Butterfly, ALockedCellIsPassedOverAndTheNextGroupAnswers) {
    build("r+c120 g");
    boardtest::addCover(board(), kind::Mask, 0, 0);
    // Locks by hand the cell that would win on its cover, as if another butterfly were already
    // bound for it. The search then falls through to the plain green piece at (0, 1).
    board().addButterflyTargetLockVec({0, 0});
    EXPECT_EQ(board().findTarget(false, {}), (IntPos{0, 1}));
    board().deleteButterflyTargetLockVec({0, 0});
    // This lock was taken by findTarget itself. Both have to be released, one call per cell,
    // before the list is empty.
    board().deleteButterflyTargetLockVec({0, 1});
    EXPECT_TRUE(board().butterflyLocks().empty());
}

TEST_F(Butterfly, CandidatesAreDrawnSortedByRowThenColumn) {
    // The treasure's way down is walked from the top, so the candidates come in row 2 first; the draw is made over
    // them sorted from row 0.
    for (int seed = 1; seed <= 6; ++seed) {
        // Several seeds are tried because a wrong order could still agree with the right one on a
        // single draw.
        build(boardtest::LevelText("30 g\nr y\nb p", {{30, 1}}), seed);
        // The generator is copied before findTarget draws from it, so the copy yields the same
        // number the board is about to use. The match holds as long as the search makes this draw
        // first and over the same range of two candidates.
        game::Random copy = controller().getRandom();
        const IntPos sorted[] = {{0, 0}, {1, 0}};
        EXPECT_EQ(board().findTarget(false, {}), sorted[copy.random(0, 1)]) << "seed " << seed;
    }
}

TEST_F(Butterfly, ARemovedButterflyFliesToItsTargetHoldingItAndCountsWhenItLands) {
    // A butterfly counts for the goal of its colour (red for 420).
    build(boardtest::LevelText("420 r g", {{4, 1}, {1, 1}}));
    eng::Ptr<ButterflyBoxSprite> flyer(butterflyAt(0, 0));
    ASSERT_TRUE(flyer);
    // Deleting a butterfly starts its flight instead of removing it at once. The target is chosen
    // and locked within this call, so the checks below need no time to pass.
    board().deleteBoxSprite(flyer.get());
    EXPECT_TRUE(flyer->isTakingOff());
    EXPECT_EQ(flyer->getTargetColumn(), 2) << "the green piece of the first goal";
    EXPECT_EQ(at(0, 2)->getState(), State::Removing) << "the target is held while it flies";
    // Its own cell is locked as well as the target, and both locks must be gone after the landing.
    EXPECT_EQ(board().butterflyLocks(), (std::vector<IntPos>{{0, 0}, {0, 2}}));
    EXPECT_EQ(controller().goals[1].collected, 0) << "not at take-off";
    run(kFlight);
    // The red piece at (0, 1) is untouched, so the one red counted below can come from nothing but
    // the butterfly.
    EXPECT_EQ(area(board(), 1, 3), normalised(". r ."));
    EXPECT_EQ(controller().goals[0].collected, 1);
    EXPECT_EQ(controller().goals[1].collected, 1) << "the butterfly counts for red where it lands";
    EXPECT_TRUE(board().butterflyLocks().empty());
    EXPECT_EQ(board().getBoardState(), State::Idle);
}

TEST_F(Butterfly, ItGoesInPlaceWhenTheLevelIsOverOrNothingIsLeftToAimAt) {
    for (bool finished : {true, false}) {
        // Two ways to have no flight: the first board has a red piece to aim at but the level is
        // over, the second goes on but holds just a treasure, which is no target. No time is run,
        // as the cell must be empty as soon as the call returns.
        build(finished ? "420 r" : "420 30");
        controller().finished = finished;
        eng::Ptr<ButterflyBoxSprite> flyer(butterflyAt(0, 0));
        board().deleteBoxSprite(flyer.get());
        EXPECT_FALSE(flyer->isHaveTarget()) << finished;
        EXPECT_EQ(at(0, 0), nullptr) << finished;
        EXPECT_TRUE(board().butterflyLocks().empty()) << finished;
        EXPECT_EQ(at(0, 1)->getState(), State::Idle) << finished;
    }
}

// The board after the flight, top row first like the text it was built from.
struct LandingCase {
    const char* name;
    int mode;
    const char* after;
};

TEST_F(Butterfly, WhereItLandsItHitsTheCellOrFiresItsModeThere) {
    // The butterfly flies from the bottom-left corner to the green piece of the goal.
    const char* before = "r r r\nr g r\n420 r r";
    const LandingCase cases[] = {
        {"ordinary: the one piece", ButterflyBoxSprite::Ordinary, "r r r\nr . r\n. r r"},
        {"one of three: the one piece", ButterflyBoxSprite::OneOfThree, "r r r\nr . r\n. r r"},
        {"row: a horizontal line through it", ButterflyBoxSprite::Row, "r r r\n. . .\n. r r"},
        {"column: a vertical line through it", ButterflyBoxSprite::Column, "r . r\nr . r\n. . r"},
        {"bomb: the square around it", ButterflyBoxSprite::Blast, ". . .\n. . .\n. . ."},
    };
    for (const LandingCase& c : cases) {
        build(boardtest::LevelText(before, {{4, 1}}));
        eng::Ptr<ButterflyBoxSprite> flyer(butterflyAt(0, 0));
        // The mode has to be set before the deletion, which is what sends the butterfly off.
        flyer->setButterflyMode(c.mode);
        board().deleteBoxSprite(flyer.get());
        // The butterfly still reads as 420 in its own cell right after take-off, and the target is
        // still there too.
        EXPECT_EQ(area(board(), 3, 3), normalised("r r r\nr g r\n420 r r")) << c.name << ": nothing before it lands";
        run(kFlight);
        EXPECT_EQ(area(board(), 3, 3), normalised(c.after)) << c.name;
        // Even the square, which clears all nine cells, must count the green piece once.
        EXPECT_EQ(controller().goals[0].collected, 1) << c.name;
        EXPECT_FALSE(board().isRunning()) << c.name;
    }
}

TEST_F(Butterfly, FromGoldenFloorItSpreadsGoldenFloorWhereItLands) {
    build("420+f130 g+f130 b");
    board().deleteBoxSprite(at(0, 0));
    // Plain green at (0, 1) would do for an ordinary flight, but its floor is golden already, so
    // blue at (0, 2) comes first. The butterfly can still be found in its cell here because no
    // time has passed.
    EXPECT_EQ(butterflyAt(0, 0)->getTargetColumn(), 2) << "the one cell not yet golden";
    run(kFlight);
    EXPECT_TRUE(board().getCellInfo(0, 2)->hasGoldenFloor());
    EXPECT_EQ(area(board(), 1, 3), normalised(". g ."));
}

TEST_F(Butterfly, ABareFloorIsBrokenWhenThePieceHasGone) {
    build("420 g+f20");
    board().deleteBoxSprite(at(0, 0));
    // The piece goes after take-off, so the target was picked with the piece still on it. The
    // landing then finds a cell with a floor and nothing above, and must hit that floor.
    board().removeCandy(at(0, 1));
    run(kFlight);
    EXPECT_TRUE(board().bottoms.empty());
}

TEST_F(Butterfly, TwoTogetherNeverTakeOneCellAndOneLandingOnAnotherSendsItOff) {
    build("420 421 r g");
    eng::Ptr<ButterflyBoxSprite> a(butterflyAt(0, 0)), b(butterflyAt(0, 1));
    board().deleteBoxSprite(a.get());
    board().deleteBoxSprite(b.get());
    // A set, because the draw decides which butterfly gets which cell. Two equal targets would
    // shrink it to one entry and fail the comparison.
    std::set<int> columns{a->getTargetColumn(), b->getTargetColumn()};
    EXPECT_EQ(columns, (std::set<int>{2, 3})) << "plain pieces before the other butterfly, one each";

    // With no plain piece left, the other butterfly is the only thing to aim at.
    build("420 421");
    eng::Ptr<ButterflyBoxSprite> first(butterflyAt(0, 0)), second(butterflyAt(0, 1));
    board().deleteBoxSprite(first.get());
    EXPECT_EQ(first->getTargetColumn(), 1);
    run(kFlight);
    EXPECT_TRUE(second->isTakingOff()) << "the butterfly landed on flies in turn";
    // No third piece is on the board, yet both cells must end empty and no lock may stay behind.
    EXPECT_EQ(area(board(), 1, 2), normalised(". ."));
    EXPECT_TRUE(board().butterflyLocks().empty());
}

TEST_F(Butterfly, AHeldButterflyWaitsOneStepPerDelayThenFlies) {
    build("420 r");
    eng::Ptr<ButterflyBoxSprite> flyer(butterflyAt(0, 0));
    DeleteOptions held;
    held.mode = 1;
    // Mode 1 makes the butterfly wait instead of taking off, and gives it one wait to begin with.
    board().deleteBoxSprite(flyer.get(), held);
    EXPECT_EQ(board().butterflyWaits(flyer.get()), 1);
    // The overload with a number adds to the waits of the held butterfly: 1 + 2 = 3. The overload
    // with a piece is given the red one and leaves the count alone.
    board().addDestroyButterflyDelayTimes(2);
    board().addDestroyButterflyDelayTimes(at(0, 1));
    EXPECT_EQ(board().butterflyWaits(flyer.get()), 3) << "another piece adds nothing";
    // Three waits must outlast 0.5 s and be over by 0.65 s, so one step takes roughly 0.17 to 0.22
    // s. The marker stays raised for the whole wait and drops at take-off.
    run(0.5f);
    EXPECT_FALSE(flyer->isTakingOff());
    EXPECT_EQ(board().runningMarkers().count(Board::kRunDestroyButterfly), 1u);
    run(0.15f);
    EXPECT_TRUE(flyer->isTakingOff());
    EXPECT_EQ(flyer->getTargetColumn(), 1);
    EXPECT_EQ(board().runningMarkers().count(Board::kRunDestroyButterfly), 0u);
}

// No board is needed, since trackFor works from its four arguments alone. At heading 0 the `below`
// flag matters: column 4 gives track 0 with it and 2 without. The column matters too: heading 30
// gives 0 from column 8 but 6 from column 4 with `bit` set.
TEST(ButterflyTrack, TheHeadingAndTheColumnChooseTheFlightShape) {
    struct Case {
        float heading;
        int column;
        bool below, bit;
        int track;
    };
    const Case cases[] = {
        {0, 4, true, false, 0},     {0, 4, false, false, 2},   {0, 8, false, false, 5},   {-30, 0, false, false, 0},
        {90, 0, false, false, 1},   {170, 0, false, false, 2}, {30, 8, false, false, 0},  {-90, 8, false, false, 4},
        {-170, 8, false, false, 5}, {30, 4, false, true, 6},   {90, 4, false, true, 1},   {170, 4, false, false, 6},
        {-30, 4, false, true, 3},   {-90, 4, false, true, 4},  {-170, 4, false, true, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButterflyBoxSprite::trackFor(c.heading, c.column, c.below, c.bit), c.track)
            << c.heading << " from column " << c.column;
}

class ButterflySwap : public boardtest::SwapTest {};

TEST_F(ButterflySwap, TwoButterfliesSendThreeToThreeCells) {
    build("r g b y\n420 421 o p");
    ASSERT_EQ(board().trySwapItem(at(0, 0), at(0, 1)), 1);
    // Long enough for the swap and the take-offs but short of the landings, so the locks still
    // show where the butterflies are heading.
    run(0.2f + 0.25f);
    std::set<IntPos> aimed(board().butterflyLocks().begin(), board().butterflyLocks().end());
    // The two swapped cells are locked as starting points and would otherwise be counted as
    // targets.
    aimed.erase({0, 0});
    aimed.erase({0, 1});
    EXPECT_EQ(aimed.size(), 3u) << "three different cells";
    run(kFlight);
    int left = 0;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            left += at(row, column) != nullptr;
    // Six plain pieces stood beside the two butterflies. Three are hit and both butterflies are
    // gone, so three remain.
    EXPECT_EQ(left, 6 - 3);
    EXPECT_TRUE(board().butterflyLocks().empty());
}

TEST_F(ButterflySwap, AButterflyWithAStripeOrBombTakesItsModeToTheTarget) {
    const std::pair<const char*, int> cases[] = {
        {"Vp", ButterflyBoxSprite::Column}, {"Hp", ButterflyBoxSprite::Row}, {"Bp", ButterflyBoxSprite::Blast}};
    for (auto [partner, mode] : cases) {
        build(boardtest::LevelText(std::string("r r p p\nr g p p\n420 ") + partner + " p p", {{4, 1}}));
        // Taken before the swap, which moves the butterfly to (0, 1). Looking it up by cell
        // afterwards would need the new place.
        eng::Ptr<ButterflyBoxSprite> flyer(dynamic_cast<ButterflyBoxSprite*>(at(0, 0)));
        ASSERT_TRUE(flyer);
        ASSERT_EQ(board().trySwapItem(at(0, 0), at(0, 1)), 1);
        run(0.2f + 0.25f);
        // A vertical stripe gives Column, a horizontal one Row and a bomb Blast. This is read in
        // flight, before the mode is used up on landing.
        EXPECT_EQ(flyer->getButterflyMode(), mode) << partner;
        EXPECT_TRUE(flyer->isTakingOff()) << partner;
        EXPECT_EQ(flyer->getTargetRow(), 1) << partner << ": the green piece of the goal";
        EXPECT_EQ(flyer->getTargetColumn(), 1) << partner;
        run(kFlight);
        EXPECT_EQ(controller().goals[0].collected, 1) << partner;
        EXPECT_FALSE(board().isRunning()) << partner;
        EXPECT_TRUE(board().butterflyLocks().empty()) << partner;
    }
}

} // namespace
