// Explore levels: the character's walk along her road (trading places, bumping into obstacles, reaching the gift),
// which way she faces, the energy pieces that fly to her, and the board's explore phase that turns energy into
// steps and lets game over come once the gift is reached.
#include "BoardObjects.h"
#include "TweakedLevel.h"

#include "Classes/board/ExploreEnergySprite.h"
#include "Classes/board/ExploreGirlSprite.h"

namespace {

using boardtest::area;
using boardtest::LevelText;
using boardtest::normalised;

class Explore : public boardtest::TweakedLevelTest {
protected:
    // The level must have a character. The check is an EXPECT because gtest's ASSERT macros return
    // from the function without a value, which does not compile in one that returns a reference.
    ExploreGirlSprite& girl() {
        ExploreGirlSprite* g = board().getExploreGirl();
        EXPECT_NE(g, nullptr);
        return *g;
    }
    // Orders a walk and plays it out; answers the steps the walk reported spent, -1 when it never ended.
    int walk(int steps) {
        // The callback writes into this local, so the walk has to end within the six seconds
        // played below. The start value of -1 cannot be mistaken for a walk that spent 0 steps.
        int spent = -1;
        girl().run(steps, [&spent](int used) { spent = used; });
        run(6.0f);
        return spent;
    }
    IntPos cellOf(const BoxSprite& p) const { return {p.getRow(), p.getCol()}; }
};

// The floor tiles stay with their cells while the pieces move, so the road never shifts. Traced
// for the rock: step one breaks 90 and she stays in column 0, step two takes her into the emptied
// column 1, step three trades her with g, giving ". g 440 b". A hit costs a step just as a move
// does.
TEST_F(Explore, SheWalksHerRoadTradingPlacesAndBumpsIntoWhatStopsHer) {
    struct Case {
        const char* name;
        const char* board;
        int steps;
        const char* after;
        IntPos where;
    } cases[] = {
        {"two steps right, the pieces she passes go behind her",
         "440+f463 r+f463 g+f463 b+f480",
         2,
         "r g 440 b",
         {0, 2}},
        {"two steps left", "b+f480 g+f462 440+f462", 2, "440 b g", {0, 0}},
        {"up the road", "b+f480\ng+f460\n440+f460", 2, "440\nb\ng", {2, 0}},
        {"round a bend: up, then left", "r+f462 b+f462\ng 440+f460", 2, "440 r\ng b", {1, 0}},
        {"a walk stops at the road's end", "440+f463 r+f480 g", 3, "r 440 g", {0, 1}},
        {"an end tile gives no step", "440+f480 r+f463", 3, "440 r", {0, 0}},
        {"into an empty cell", "440+f463 .+f480", 1, ". 440", {0, 1}},
        {"a two-layer block takes one hit a step and she stays", "440+f463 11+f463 g+f480", 1, "440 10 g", {0, 0}},
        {"a block hit away, the next step goes on into its cell", "440+f463 10+f463 g+f480", 2, ". 440 g", {0, 1}},
        {"a treasure stops her", "440+f463 30+f480", 1, "440 30", {0, 0}},
        {"a rock takes one hit, the remaining steps go on from where she stands",
         "440+f463 90+f463 g+f463 b+f480",
         3,
         ". g 440 b",
         {0, 2}},
    };
    for (const Case& c : cases) {
        build(c.board);
        int spent = walk(c.steps);
        // The whole order is reported even when the road is shorter: three steps given on a road
        // with one to go still answer 3. The caller can therefore take the answer off its energy
        // without leaving a rest.
        EXPECT_EQ(spent, c.steps) << c.name << ": the walk ends and spends what it was given";
        EXPECT_EQ(area(board(), boardtest::rowsOf(c.board), boardtest::columnsOf(c.board)), normalised(c.after))
            << c.name;
        // Her own row and column have to agree with the text of the board after each trade.
        EXPECT_EQ(cellOf(girl()), c.where) << c.name;
        EXPECT_FALSE(girl().isRunning()) << c.name;
        EXPECT_FALSE(board().isRunning()) << c.name << ": her running marker is down";
        EXPECT_EQ(board().getBoardState(), BoxSprite::State::Idle) << c.name;
    }
}

TEST_F(Explore, ACoverOnTheNextCellIsHitAndHoldsHer) {
    build("440+f463 r+c120+f480");
    walk(1);
    EXPECT_EQ(cellOf(girl()), (IntPos{0, 0}));
    // The one step goes into the cover: it is removed, the red piece beneath is not touched, and
    // she has not moved.
    EXPECT_FALSE(board().getTop(0, 1).first) << "the mask took her bump";
    EXPECT_TRUE(at(0, 1)) << "the piece under it stays";
}

TEST_F(Explore, ReachingTheGiftEndsTheWalkAtOnceAndCountsTheGoal) {
    build(LevelText("440+f463 r+f463 441+f480 g", {{kind::ExploreGift, 1}}));
    // Two steps are enough for the gift in column 2, yet all nine are reported, so none are left
    // over to be walked later. The first step trades her with r; the second takes the gift's cell,
    // and column 1 is left empty.
    int spent = walk(9);
    EXPECT_EQ(spent, 9);
    EXPECT_TRUE(girl().hasReached());
    EXPECT_EQ(cellOf(girl()), (IntPos{0, 2}));
    EXPECT_EQ(board().count(kind::ExploreGift), 0);
    EXPECT_TRUE(controller().goals[0].isComplete());
    EXPECT_EQ(area(board(), 1, 4), normalised("r . 440 g")) << "the gift's cell is hers; her old one refills";

    // The answer of this walk is not looked at, as her cell is what shows that nothing started.
    walk(3);
    EXPECT_EQ(cellOf(girl()), (IntPos{0, 2})) << "after the gift no walk starts";
}

TEST_F(Explore, AWalkOrderedWhileSheWalksIsIgnored) {
    build("440+f463 r+f463 g+f463 b+f463 o+f480");
    int first = -1, second = -1;
    // Both orders are given with no time in between, so the second finds the first still under
    // way. It is dropped, not queued: its callback is never called, and she moves one cell in
    // total.
    girl().run(1, [&first](int used) { first = used; });
    girl().run(3, [&second](int used) { second = used; });
    run(4.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(cellOf(girl()), (IntPos{0, 1}));
}

// Bottom line is row 0, so in the two-line boards a tile on the upper line is ahead of a character
// going up and behind one going down. The end tile 484 gives right after the straight 481 but
// nothing after 460, so the tile she stands on decides whether the end is read.
TEST_F(Explore, SheFacesTheWayTheRoadGoesOnElseTheWayItCameFrom) {
    struct Case {
        const char* name;
        const char* board;
        int facing;
    } cases[] = {
        {"a left tile", "440+f462", ExploreGirlSprite::kLeft},
        {"a right tile", "440+f463", ExploreGirlSprite::kRight},
        {"up to a left bend", "r+f462\n440+f460", ExploreGirlSprite::kLeft},
        {"up a straight to a right end", "r+f484\n440+f481", ExploreGirlSprite::kRight},
        {"an end is read only after a straight", "r+f484\n440+f460", ExploreGirlSprite::kNone},
        {"off the road ahead: from behind, up from a left bend", "440+f460\nr+f469", ExploreGirlSprite::kLeft},
        {"off the road ahead: from behind, down from a right bend", "r+f471\n440+f461", ExploreGirlSprite::kRight},
        {"a road end", "440+f480", ExploreGirlSprite::kNone},
        {"no road", "440", ExploreGirlSprite::kNone},
    };
    for (const Case& c : cases) {
        build(c.board);
        // Asked directly with her present cell, without a walk, so the answer depends on the tiles
        // alone.
        EXPECT_EQ(girl().getTurn(girl().getRow(), girl().getCol()), c.facing) << c.name;
    }
}

TEST_F(Explore, AnEnergyPieceFliesToHerAndCountsOneStep) {
    build("440+f480 450 r");
    board().deleteBoxSprite(at(0, 1));
    // The hit removes the piece, but the energy is added when its copy lands. The board must wait
    // for that, because the end of the move spends exploreEnergy and would otherwise walk her a
    // step short.
    EXPECT_EQ(board().exploreEnergy, 0) << "not before it arrives";
    EXPECT_NE(board().getBoardState(), BoxSprite::State::Idle) << "the board waits for the flight";
    run(1.5f);
    EXPECT_EQ(board().exploreEnergy, 1);
    EXPECT_FALSE(at(0, 1)) << "the piece itself is gone";
    // The copy flies in a layer of its own, apart from the pieces, and has to be cleared from it
    // on arrival.
    EXPECT_EQ(board().getLayer(Board::ZOrder::InFlight)->getChildrenCount(), 0u) << "and its copy";
}

TEST_F(Explore, AnEnergyPieceGoesLikeAColourPieceWithNobodyToFlyTo) {
    struct Case {
        const char* name;
        const char* board;
        bool reached;
    } cases[] = {
        {"no character on the board", "450 r", false},
        {"the gift already reached", "440+f463 441+f480 450", true},
    };
    for (const Case& c : cases) {
        build(c.board);
        // One step to the right takes the gift, so she is still on the board but has no more use
        // for energy.
        if (c.reached)
            walk(1);
        // Counted after the walk and before the hit, so the difference is the work of the hit
        // alone.
        CandyAndTargetID before = board().count(kind::ExploreEnergy);
        board().deleteBoxSprite(board().getCandy(0, c.reached ? 2 : 0, false));
        run(1.5f);
        EXPECT_EQ(board().count(kind::ExploreEnergy), before - 1) << c.name;
        EXPECT_EQ(board().exploreEnergy, 0) << c.name;
    }
}

TEST_F(Explore, TheEndOfMoveWalksTheEnergyAndDropsWhatIsLeftOnceTheGiftIsReached) {
    build("440+f463 r+f463 g+f463 441+f480");
    // The energy is set by hand in place of flights. Two steps carry her from column 0 to 2, next
    // to the gift, and bring the counter to 0.
    board().exploreEnergy = 2;
    endOfMove();
    EXPECT_EQ(cellOf(girl()), (IntPos{0, 2}));
    EXPECT_EQ(board().exploreEnergy, 0);

    // One step now reaches the gift. The other four have nowhere to go and must be dropped with
    // it.
    board().exploreEnergy = 5;
    endOfMove();
    EXPECT_TRUE(girl().hasReached());
    EXPECT_EQ(board().exploreEnergy, 0) << "energy past the gift would hold off game over for good";
    EXPECT_FALSE(board().holdsOffGameOver());
    EXPECT_FALSE(board().exploreRunning);
}

} // namespace
