// The swap rules: which neighbours may trade places, the class of a swap for every pair of kinds, sticks and
// immovable pieces, and what an accepted, refused or blocked swap does to the board, the event and the moves.
#include "SwapTestSupport.h"

#include "Classes/board/GameBoardEvent.h"
#include "Classes/board/SwapClass.h"

namespace {

using boardtest::SwapTest;
using State = BoxSprite::State;
using namespace swaprule;

// These tests put questions to the board and never carry out a swap; SwapMoves below covers what a
// swap does.
class SwapRules : public SwapTest {};

TEST_F(SwapRules, TheDirectionFromOnePieceToAnother) {
    build("r r r\nr r r\nr r r");
    // From the first piece to the second, 0 is up, 1 down, 2 left and 3 right, with up meaning a
    // higher row. A diagonal gives -1, but a piece compared with itself gives 2, so -1 cannot be
    // used to detect the same cell.
    struct Case {
        int ar, ac, br, bc, direction;
    } cases[] = {
        {1, 1, 1, 2, 3}, {1, 1, 1, 0, 2}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 0}, {1, 1, 2, 2, -1}, {1, 1, 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ar << c.ac << " to " << c.br << c.bc);
        EXPECT_EQ(board().checkSlideDirection(at(c.ar, c.ac), at(c.br, c.bc)), c.direction);
    }
}

struct PairCase {
    const char* text; // two cells of the bottom row: the moved piece, then its partner
    int allowed;
    int swapClass;
};

TEST_F(SwapRules, SticksCoversAndImmovablePiecesDecideWhetherAPairMayMove) {
    // A stick blocks only on the edge the two cells share. The cover numbers count sides in
    // another order than checkSlideDirection(): 200 is left, 201 up, 202 right and 203 down, and
    // 212 covers left and right. The two results must agree: blocked goes with kStick, refused
    // with kNotMovable, and an allowed pair here makes no run.
    const PairCase cases[] = {
        {"r g", kAllowed, kNoRun},
        {"r+c202 g", kBlockedByStick, kStick}, // a stick on the first cell's right side
        {"r g+c200", kBlockedByStick, kStick}, // on the partner's left side
        {"r g+c202", kAllowed, kNoRun},        // on the partner's far side: not between them
        {"r+c212 g", kBlockedByStick, kStick}, // left and right
        {"r 10", kRefused, kNotMovable},       // a block does not move
        {"r 100", kRefused, kNotMovable},      // nor a crown
        {"r g+c120", kRefused, kNotMovable},   // a masked cell
        {"r g+c110", kRefused, kNotMovable},   // a treasure box over the piece
        {"r g+f490", kRefused, kNotMovable},   // a face-down flip floor
        {"30 g", kAllowed, kNoRun},            // a treasure moves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        build(c.text);
        EXPECT_EQ(board().canBeSwaped(at(0, 0), at(0, 1)), c.allowed);
        EXPECT_EQ(board().canSwapCandy(at(0, 0), at(0, 1)), c.swapClass);
    }
}

TEST_F(SwapRules, VerticalSticksAndCellsThatAreNotNeighbours) {
    // The last line of a text is row 0, so r is the lower cell and the moved piece, and g above it
    // is the partner.
    const struct {
        const char* text;
        int allowed;
    } cases[] = {
        {"g\nr", kAllowed},
        {"g\nr+c201", kBlockedByStick}, // up side of the lower cell
        {"g+c203\nr", kBlockedByStick}, // down side of the upper cell
        {"g+c201\nr", kAllowed},        // up side of the upper cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        build(c.text);
        EXPECT_EQ(board().canBeSwaped(at(0, 0), at(1, 0)), c.allowed);
    }
    build("r g y\ng y r");
    EXPECT_EQ(board().canBeSwaped(at(0, 0), at(1, 1)), kRefused) << "diagonal";
    EXPECT_EQ(board().canBeSwaped(at(0, 0), at(0, 2)), kRefused) << "two cells apart";
    // A null piece is answered and not followed, by each query with its own code for a swap that
    // cannot be made.
    EXPECT_EQ(board().canBeSwaped(at(0, 0), nullptr), kRefused);
    EXPECT_EQ(board().canSwapCandy(nullptr, at(0, 0)), kNotMovable);
}

TEST_F(SwapRules, EveryPairOfSpecialKindsHasItsClass) {
    constexpr CandyAndTargetID F = kind::Butterfly, T = kind::Treasure;
    // The kind's family decides the class and its colour does not: 50 with 51 and 50 with 65 are
    // both two lines. Order matters for a colour bomb with a coloured piece, where {80, 1} and {1,
    // 80} differ, but not for a butterfly with a stripe. A single stripe beside a plain piece, as
    // in {1, 50}, has no class of its own and is left to the run test.
    const struct {
        CandyAndTargetID a, b;
        int swapClass;
    } cases[] = {
        {80, 1, kColourBombFirst},
        {1, 80, kColourBombSecond},
        {80, 53, kColourBombFirst},
        {62, 80, kColourBombSecond},
        {80, 74, kColourBombFirst},
        {80, F, kColourBombFirst},
        {50, 51, kLineAndLine},
        {50, 65, kLineAndLine},
        {61, 60, kLineAndLine},
        {50, 70, kLineAndBomb},
        {72, 60, kLineAndBomb},
        {70, 75, kBombAndBomb},
        {80, 80, kColourBombPair},
        {F, F + 3, kButterflyPair},
        {F, 52, kButterflyAndVertical},
        {52, F, kButterflyAndVertical},
        {F, 63, kButterflyAndHorizontal},
        {71, F, kButterflyAndBomb},
        // A colour bomb with a piece that has no colour is classed by the run test alone.
        {80, T, kNoRun},
        {T, 80, kNoRun},
        {1, 50, kNoRun},
        {1, 2, kNoRun},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " with " << c.b);
        // The board holds nothing but the pair, so no run can form and hide the class of the two
        // kinds.
        build(". .");
        BoxSprite* a = place(c.a, 0, 0);
        BoxSprite* b = place(c.b, 0, 1);
        EXPECT_EQ(board().canSwapCandy(a, b), c.swapClass);
    }
}

TEST_F(SwapRules, ARunAtTheMovedPieceIsClassOneAndAtItsPartnerClassTwo) {
    // In the first two cases the same exchange turns r g r r into g r r r. The class says which of
    // the two arguments ends up in the run: r is the moved piece in the first case and the partner
    // in the second.
    const struct {
        const char* text;
        int ar, ac, br, bc;
        int swapClass;
    } cases[] = {
        {"r g r r", 0, 0, 0, 1, kRunAtFirst},  // r goes right: r r r
        {"r g r r", 0, 1, 0, 0, kRunAtSecond}, // g goes left; the r coming right makes the run
        {"r g y b", 0, 0, 0, 1, kNoRun},
        {"r\nr\ng\nr", 0, 0, 1, 0, kRunAtFirst}, // up a column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        build(c.text);
        BoxSprite* a = at(c.ar, c.ac);
        BoxSprite* b = at(c.br, c.bc);
        EXPECT_EQ(board().canSwapCandy(a, b), c.swapClass);
        // The run test exchanges the two pieces to look for a run. A query that left them
        // exchanged would change the board without a move, so the cell and the position must both
        // be back.
        EXPECT_EQ(a->getRow(), c.ar) << "the trial exchange is undone";
        EXPECT_EQ(a->getCol(), c.ac);
        EXPECT_EQ(a->getPosition(), BoxSprite::cellCentre(c.ar, c.ac));
    }
}

// Records the step events, so that a test can tell an accepted swap from one that was refused,
// blocked or sent back.
class SwapMoves : public SwapTest {
protected:
    void SetUp() override {
        SwapTest::SetUp();
        // The handler captures this fixture, so it must be cancelled in TearDown() before the
        // fixture goes. An event without kinds is recorded as -1, which keeps it apart from no
        // event at all.
        GameBoardEvent::regist(GameBoardEvent::EVENT_STEP,
                               [this](GameBoardEvent* e) { steps.push_back(e->kinds.empty() ? -1 : e->kinds[0]); });
    }
    void TearDown() override {
        GameBoardEvent::cancel(GameBoardEvent::EVENT_STEP);
        SwapTest::TearDown();
    }
    std::vector<CandyAndTargetID> steps;
};

TEST_F(SwapMoves, AnAcceptedSwapSpendsTheMoveInTheTickBothPiecesArrive) {
    // Row 0 becomes g r r r, so the moved r is in the run and the swap is of class one.
    build("y b y b\nr g r r");
    BoxSprite* a = at(0, 0);
    BoxSprite* b = at(0, 1);
    const int moves = controller().moves;
    ASSERT_EQ(board().trySwapItem(a, b), 1);
    EXPECT_EQ(steps, std::vector<CandyAndTargetID>{kind::Green}) << "one step event, with the partner's kind";
    EXPECT_TRUE(board().endOfMove);
    EXPECT_EQ(controller().pieceScoreStep, LevelController::kSwapScoreStep);
    EXPECT_EQ(controller().movesSinceTreasure, 1);
    EXPECT_EQ(a->getCol(), 1) << "the cells change at once";
    EXPECT_EQ(b->getCol(), 0);
    int ticks = 0;
    while (a->getState() != State::Idle || b->getState() != State::Idle) {
        EXPECT_EQ(controller().moves, moves) << "not before the pieces arrive";
        tick();
        // The bound makes a swap that never settles fail here instead of looping for ever.
        ASSERT_LT(++ticks, 30);
    }
    EXPECT_EQ(controller().moves, moves - 1) << "spent in the arrival tick, before any update";
    run(1.0f);
    EXPECT_EQ(controller().moves, moves - 1) << "once";
    EXPECT_EQ(board().swapped[0].get(), a);
    EXPECT_EQ(board().swapped[1].get(), b);
}

TEST_F(SwapMoves, AClassTwoSwapPutsThePartnerFirst) {
    build("y b y b\nr g r r");
    BoxSprite* a = at(0, 1);
    BoxSprite* b = at(0, 0);
    ASSERT_EQ(board().trySwapItem(a, b), 1);
    EXPECT_EQ(board().swapped[0].get(), b) << "the special a run makes is placed on the piece that made it";
    EXPECT_EQ(board().swapped[1].get(), a);
    // The event follows the exchanged order: its kind is that of the piece now second, which here
    // is the moved green one and not the partner passed to trySwapItem().
    EXPECT_EQ(steps, std::vector<CandyAndTargetID>{kind::Green});
}

TEST_F(SwapMoves, ASwapWithoutARunGoesAndComesBackAndSpendsNothing) {
    build("r g y b");
    const std::string before = boardtest::render(board());
    const int moves = controller().moves;
    // The result 0 means that no move was made, not that nothing happens: the board is Moving
    // until both pieces are back.
    EXPECT_EQ(board().trySwapItem(at(0, 0), at(0, 1)), 0);
    EXPECT_EQ(board().getBoardState(), State::Moving);
    run(0.5f);
    EXPECT_EQ(boardtest::render(board()), before);
    EXPECT_EQ(at(0, 0)->getPosition(), BoxSprite::cellCentre(0, 0));
    EXPECT_EQ(board().getBoardState(), State::Idle);
    EXPECT_EQ(controller().moves, moves);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(board().endOfMove);
}

TEST_F(SwapMoves, ASwapAcrossAStickBouncesTheMovedPieceOnly) {
    // Without the stick this exchange would give g r r r, a run, so the stick alone is what stops
    // it.
    build("r+c202 g r r");
    BoxSprite* a = at(0, 0);
    BoxSprite* b = at(0, 1);
    const int moves = controller().moves;
    EXPECT_EQ(board().trySwapItem(a, b), 0);
    EXPECT_EQ(a->getState(), State::Moving);
    EXPECT_EQ(b->getState(), State::Idle);
    // The bounce is over within the 20 ticks, so the largest distance is kept along the way; the
    // final position alone could not show that the piece had moved.
    float furthest = 0;
    for (int i = 0; i < 20; ++i, tick())
        furthest = std::max(furthest, a->getPositionX() - BoxSprite::cellCentre(0, 0).x);
    EXPECT_GT(furthest, 20.0f) << "towards the stick";
    EXPECT_EQ(a->getCol(), 0);
    EXPECT_EQ(a->getPosition(), BoxSprite::cellCentre(0, 0));
    EXPECT_EQ(controller().moves, moves);
    EXPECT_TRUE(steps.empty());
}

TEST_F(SwapMoves, ImmovablePiecesRefuseTheSwapWithoutMoving) {
    // An exchange would line up three reds here as well, but the block refuses it. Unlike a swap
    // without a run or across a stick, nothing is animated and the board stays Idle.
    build("r 10 r r");
    EXPECT_EQ(board().trySwapItem(at(0, 0), at(0, 1)), 0);
    EXPECT_EQ(board().getBoardState(), State::Idle);
    EXPECT_TRUE(steps.empty());
}

} // namespace
