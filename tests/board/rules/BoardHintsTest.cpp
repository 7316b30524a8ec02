// Hints, the no-move test and the reshuffle.
#include "../GameTables.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "engine/input/Event.h"

#include <algorithm>
#include <set>

namespace {

using namespace boardtest;

// Overrides a single answer; everything else keeps BoardHost's defaults.
struct TutorialHost : BoardHost {
    bool isTutorialRunning() const override { return true; }
};

class HintsTest : public GameTablesTest {
protected:
    // Compares boards by the kinds they hold, duplicates included, whatever cells the pieces sit
    // on.
    std::multiset<std::string> words() const {
        std::multiset<std::string> out;
        for (auto& p : board_->pieces)
            out.insert(pieceWord(p->getType()));
        return out;
    }
};

// Positions are {row, column} with row 0 at the bottom line of the text; `a` is the cell the move
// starts from and `b` the neighbour it goes to.
struct HintCase {
    const char* board;
    IntPos a, b;
};

// In the first board, swapping (0, 2) with (1, 2) brings the red down and makes r r r in row 0. In
// the second, the green at (0, 0) makes a run either way: going up gives g g g in row 1, going
// right gives g g g in row 0. The expected pair fixes which is tried first.
TEST_F(HintsTest, HintsTheFirstMoveByRowColumnAndDirection) {
    const HintCase cases[] = {
        // The only move: the green at the bottom right goes up.
        {"y b r\n"
         "r r g",
         {0, 2},
         {1, 2}},
        // Two moves from the bottom-left cell: above is tried before right.
        {"r g g y\n"
         "g r g g",
         {0, 0},
         {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        build(c.board);
        BoxSprite* a = at(c.a[0], c.a[1]);
        BoxSprite* b = at(c.b[0], c.b[1]);
        board().showHint();
        EXPECT_EQ(board().hintPositions, (std::vector<IntPos>{c.a, c.b}));
        ASSERT_NE(board().hintNode.get(), nullptr);
        EXPECT_GT(a->getNumberOfRunningActions(), 0u);
        EXPECT_GT(b->getNumberOfRunningActions(), 0u);
        // Stops short of the hint's own end, so resetPos has to interrupt pieces that are still
        // being animated.
        run(1.0f);
        // Stopping the hint puts both pieces back on their cells.
        board().resetPos();
        EXPECT_EQ(board().hintNode.get(), nullptr);
        EXPECT_EQ(a->getPosition(), BoxSprite::cellCentre(c.a[0], c.a[1]));
        EXPECT_EQ(b->getPosition(), BoxSprite::cellCentre(c.b[0], c.b[1]));
    }
}

TEST_F(HintsTest, TheArrowGoesByItselfAndNothingShowsDuringATutorial) {
    build("y b r\n"
          "r r g");
    board().showHint();
    run(1.5f);
    EXPECT_EQ(board().hintNode.get(), nullptr);
    run(0.2f);
    // Here nobody calls resetPos: the piece must be back on its cell when the hint ends by itself.
    EXPECT_EQ(at(0, 2)->getPosition(), BoxSprite::cellCentre(0, 2));

    TutorialHost tutorial;
    BoardHost::install(&tutorial);
    build("y b r\n"
          "r r g");
    // The same board gave a hint above, so only the host's answer makes the difference.
    board().showHint();
    EXPECT_EQ(board().hintNode.get(), nullptr);
    EXPECT_EQ(at(0, 2)->getNumberOfRunningActions(), 0u);
}

// One row shows the border: r g r has too few reds, while in r g r r moving the green to the left
// end lines up three.
TEST_F(HintsTest, NoMatchOnlyOnAnIdleBoardWithoutAnyMove) {
    struct Case {
        const char* board;
        bool noMatch;
    };
    const Case cases[] = {
        {"r g\ng r", true},
        {"r g r", true},
        {"r g r r", false},
        // Two special pieces side by side are a combination: a move.
        {"Vr Hg\ny b", false},
        {"g r r b\n"
         "y b g y\n"
         "b r y g\n"
         "y g b b",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        build(c.board);
        EXPECT_EQ(board().isNoMatch(), c.noMatch);
    }
    // This board gave true in the table. A moving piece, a queued phase or a finished level must
    // each turn the answer to false, and each of the first two is undone before the next is tried,
    // so that it is tested alone.
    build("r g\ng r");
    at(0, 0)->setState(BoxSprite::State::Moving);
    EXPECT_FALSE(board().isNoMatch());
    at(0, 0)->setState(BoxSprite::State::Idle);
    // The phase is never run here; a queue that is not empty is enough.
    board().phaseQueue.push_back([] { return false; });
    EXPECT_FALSE(board().isNoMatch());
    board().phaseQueue.clear();
    controller().finished = true;
    EXPECT_FALSE(board().isNoMatch());
}

TEST_F(HintsTest, ReshuffleKeepsTheKindsLeavesSpecialsAndEndsWithAMove) {
    const char* text = "g  r  r  b  Vp\n"
                       "y  b  g  y  11\n"
                       "b  r  y+c120 g  12\n"
                       "y  g  b  b  o";
    build(text, 7);
    ASSERT_TRUE(board().isNoMatch());
    auto kinds = words();
    // Pointers are kept, not kinds, so the checks below prove that the very same pieces stayed on
    // their cells.
    BoxSprite* stripe = at(3, 4);
    BoxSprite* block = at(2, 4);
    BoxSprite* masked = at(1, 2);
    BoxSprite* lowBlock = at(1, 4);
    int reshuffles = 0;
    // One reshuffle may leave the board without a move, so it is repeated, with 20 as a stop
    // against an endless loop.
    while (board().isNoMatch() && reshuffles < 20) {
        board().processNoMatch();
        EXPECT_TRUE(board().collectFloorPending);
        // Lets the pieces settle first. isNoMatch is false while a piece moves, so testing too
        // early would end the loop as if a move had been found.
        run(0.7f);
        ++reshuffles;
    }
    EXPECT_FALSE(board().isNoMatch());
    EXPECT_EQ(words(), kinds);
    EXPECT_EQ(at(3, 4), stripe);
    EXPECT_EQ(at(2, 4), block);
    EXPECT_EQ(at(1, 2), masked);
    EXPECT_EQ(at(1, 4), lowBlock);
    for (auto& p : board().pieces) {
        EXPECT_EQ(p->getState(), BoxSprite::State::Idle);
        EXPECT_FLOAT_EQ(p->getScale(), BoxSprite::kPieceScale);
    }
    // The level's seed gives the same reshuffle.
    std::string first = render(board());
    build(text, 7);
    // Replays the same number of reshuffles after building with seed 7 again; a different count
    // would draw a different amount from the random sequence.
    for (int i = 0; i < reshuffles; ++i) {
        board().processNoMatch();
        run(0.7f);
    }
    EXPECT_EQ(render(board()), first);
}

TEST_F(HintsTest, ReshufflePairsCellsSoAnOddPieceStays) {
    build("r g b");
    std::vector<BoxSprite*> before{at(0, 0), at(0, 1), at(0, 2)};
    board().processNoMatch();
    run(0.7f);
    int stayed = 0;
    for (int column = 0; column < 3; ++column)
        stayed += at(0, column) == before[column];
    // Three cells give one pair that changes places and one left over, so exactly one pointer
    // matches. Which one it is stays open.
    EXPECT_EQ(stayed, 1);
}

TEST_F(HintsTest, BeltArrowsRunFromTheChainStartUntilATouchStopsThem) {
    // Three belts to the right, the first under the chain-start mark: one chain, (0, 0) to (0, 2).
    build("r+f291 g+f291 b+f291 y");
    board().getCellInfo(0, 0)->portals[kind::PortalOut] = game::Location(2, 0, 0);
    // The layer can hold other nodes, so only Spine children are taken. They come in child order,
    // which makes back() the arrow added last.
    auto arrows = [&] {
        std::vector<eng::Vec2> out;
        for (eng::Node* child : board().getLayer(Board::ZOrder::Tops)->getChildren())
            if (dynamic_cast<zq::Spine*>(child))
                out.push_back(child->getPosition());
        return out;
    };
    board().RandColorTypeFlash();
    ASSERT_EQ(board().conveyorArrows.size(), 1u);
    // The chain lists all three belts from the start, but only the first arrow is on the layer;
    // the others follow one by one.
    EXPECT_EQ(board().conveyorArrows.begin()->second.size(), 3u);
    EXPECT_EQ(arrows(), std::vector<eng::Vec2>{BoxSprite::cellCentre(0, 0)});
    run(0.3f);
    ASSERT_EQ(arrows().size(), 2u) << "the arrow's \"go\" starts the next belt's";
    EXPECT_EQ(arrows().back(), BoxSprite::cellCentre(0, 1));
    run(1.5f);
    EXPECT_TRUE(board().conveyorArrows.empty());
    EXPECT_TRUE(arrows().empty());

    // The next sparkle plays them again; a touch on the settled board stops them after the arrow in flight.
    board().RandColorTypeFlash();
    ASSERT_FALSE(board().conveyorArrows.empty());
    // The board has to be settled and open to touches for this touch to count; the finger lands on
    // the yellow at (0, 3), beside the belts.
    controller().settled = true;
    board().touchEnabled = true;
    auto* made = new eng::Touch(0, board().convertToWorldSpace(BoxSprite::cellCentre(0, 3)), {});
    made->autorelease();
    eng::Ptr<eng::Touch> finger(made);
    board().onTouchBegan(finger.get(), nullptr);
    // The list empties at once, but the arrow already playing is left to finish. After 0.3 s there
    // is still one arrow, where the untouched run had two, and by 0.8 s it is gone.
    EXPECT_TRUE(board().conveyorArrows.empty());
    run(0.3f);
    EXPECT_EQ(arrows().size(), 1u) << "no arrow follows the one in flight";
    run(0.5f);
    EXPECT_TRUE(arrows().empty());
}

} // namespace
