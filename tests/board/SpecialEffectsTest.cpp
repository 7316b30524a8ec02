// What each fired special clears, in which steps, and what it spares: lines, the blast, the colour bomb; and the
// hits a colour piece gives its neighbours when it goes.
#include "BoardObjects.h"

#include "Classes/board/ChargeBoxSprite.h"
#include "Classes/board/SpecialItemLogic.h"

#include <set>

namespace {

using boardtest::area;
using boardtest::BoardTest;
using boardtest::normalised;
using State = BoxSprite::State;

// The helpers fire one effect straight through SpecialItemLogic, with the arguments these tests do
// not vary held fixed. In a board text the last line is row 0, so "up" means towards the first
// line of the text. The effects work in timed steps, which is why a test calls run() with a chosen
// time before it compares the board.
class SpecialEffects : public BoardTest {
protected:
    void SetUp() override { BoardTest::SetUp(); }
    void TearDown() override {
        // The flag is static and outlives the test that sets it. Clearing it here keeps it out of
        // the next test even when a failed assertion returns early.
        SpecialItemLogic::forceFloorCollect = false;
        BoardTest::TearDown();
    }
    // Without forceOrigin the line leaves its own cell alone; spared names further cells to leave,
    // as {row, column}.
    void vertical(int row, int column, bool forceOrigin = false, const CellSet& spared = {}) {
        SpecialItemLogic::doVerticalLineLogicWithEffect(&board(), row, column, kind::VerticalStripe, 0, false, spared,
                                                        forceOrigin, false, false);
    }
    void horizontal(int row, int column) {
        SpecialItemLogic::doHorizontalLineLogicWithEffect(&board(), row, column, kind::HorizontalStripe, 0, false, {},
                                                          false, false, false);
    }
    // A butterfly off the board, waiting to fly.
    BoxSprite* heldButterfly() {
        BoxSprite* b = ColorBoxSprite::create();
        b->initWithType(kind::Butterfly);
        // The board takes the piece although it was never put in a cell, and afterwards reports
        // its waits through butterflyWaits(): 1 until a line adds to them. Callers hold the result
        // in an eng::Ptr while they use it.
        board().destroyButterfly(b, {}, nullptr);
        return b;
    }
    void blast(int row, int column) {
        SpecialItemLogic::doBombLogic(&board(), row, column, 1, kind::Bomb, 0, false, {}, false);
    }
};

// Column 0 reads r, g, b, p, y from row 0 up, and column 1 reads b, p, y, b, g. No two equal
// pieces touch, so a cell that empties was emptied by the effect and not by a match.
constexpr const char* kColumn = "y g\np b\nb y\ng p\nr b";

TEST_F(SpecialEffects, AVerticalLineInRow0GoesUpOneCellPerStepAndSparesItsOwnCell) {
    build(kColumn);
    eng::Ptr<BoxSprite> held(heldButterfly());
    vertical(0, 0);
    EXPECT_EQ(board().butterflyWaits(held.get()), 2) << "the line holds a waiting butterfly back one more wait";
    run(0.1f); // past one step, short of two
    EXPECT_EQ(area(board(), 5, 2), normalised("y g\np b\nb y\n. p\nr b"));
    run(0.2f);
    EXPECT_EQ(area(board(), 5, 2), normalised(". g\n. b\n. y\n. p\nr b"));
}

TEST_F(SpecialEffects, AForcedOriginIsHitFirstAndDelaysTheDownwardHitsByAStep) {
    build(kColumn);
    // Row 2 goes in step 0, row 3 in step 1 and row 4 in step 2. Downwards the extra step makes
    // row 1 wait for step 2 and row 0 for step 3, so after 0.1 s y, g and r are still there.
    vertical(2, 0, true);
    EXPECT_EQ(at(2, 0), nullptr) << "step 0 lands at once";
    run(0.1f);
    EXPECT_EQ(area(board(), 5, 1), normalised("y\n.\n.\ng\nr")) << "up: step 1; down: step 2";
    run(0.3f);
    EXPECT_EQ(area(board(), 5, 1), normalised(".\n.\n.\n.\n."));
}

TEST_F(SpecialEffects, AHorizontalLineGoesBothWaysAndSparesTheGivenCells) {
    build("r g b y p\ng b y p r");
    horizontal(0, 2);
    run(0.5f);
    EXPECT_EQ(area(board(), 2, 5), normalised("r g b y p\n. . y . ."));

    build(kColumn);
    // The spared b in row 2 does not stop the line: p and y beyond it still go, while r stays as
    // the line's own cell.
    vertical(0, 0, false, {{2, 0}});
    run(0.5f);
    EXPECT_EQ(area(board(), 5, 1), normalised(".\n.\nb\n.\nr"));
}

TEST_F(SpecialEffects, LinesOutsideTheBoardDoNothing) {
    build(kColumn);
    vertical(-1, 0);
    eng::Ptr<BoxSprite> held(heldButterfly());
    horizontal(0, 9);
    // A line on the board would bring this to 2, so a call with a cell off the board must return
    // before it holds butterflies back.
    EXPECT_EQ(board().butterflyWaits(held.get()), 1);
    run(0.5f);
    EXPECT_EQ(area(board(), 5, 2), normalised(kColumn));
}

TEST_F(SpecialEffects, ABlastAtACornerClearsOnlyTheCellsOnTheBoard) {
    build("r g b\ny p r\ng b y");
    // Unlike a line, a blast clears its own cell too. Around (0, 0) four of the nine cells exist
    // and all four go; around (1, 1) on the larger board all nine do.
    blast(0, 0);
    run(0.3f);
    EXPECT_EQ(area(board(), 3, 3), normalised("r g b\n. . r\n. . y"));
    build("r g b y\ny p r g\ng b y p\nb y g r");
    blast(1, 1);
    run(0.3f);
    EXPECT_EQ(area(board(), 4, 4), normalised("r g b y\n. . . g\n. . . p\n. . . r"));
}

TEST_F(SpecialEffects, LinesAndBlastsNeverFireAColourBomb) {
    build("g\n*\nr");
    // The line passes over the bomb in row 1 and still takes g in row 2.
    vertical(0, 0);
    run(0.5f);
    EXPECT_EQ(area(board(), 3, 1), normalised(".\n*\nr"));
    EXPECT_EQ(at(1, 0)->getState(), State::Idle);

    build("r g\nb *+f40");
    // The bomb stands in the blast's own cell with ice under it. It goes through the timed removal
    // state and its floor takes the hit, but it returns to Idle instead of going or firing.
    blast(1, 1);
    EXPECT_EQ(at(0, 1)->getState(), State::Removing) << "it waits its step like the rest";
    run(0.5f);
    EXPECT_EQ(area(board(), 2, 2), normalised(". .\n. *"));
    EXPECT_EQ(at(0, 1)->getState(), State::Idle);
    EXPECT_TRUE(board().bottoms.empty()) << "the ice under it broke";
}

// What is expected of the piece at (1, 0) under the cover when the effect starts from (0, 0), one
// cell below it.
struct CoverCase {
    const char* name;
    CandyAndTargetID cover;
    bool lineTakesPiece, blastTakesPiece;
};

TEST_F(SpecialEffects, ALineHitsOnlyTheCoverOfACellABlastHitsThePieceUnderAStick) {
    // A mask or a treasure box is used up by one hit and shields the piece from both effects. A
    // stick stays in tops either way: the line stops at it, while the blast takes the piece
    // beneath.
    const CoverCase cases[] = {
        {"mask", kind::Mask, false, false},
        {"treasure box", kind::TreasureBox, false, false},
        {"stick", kind::Border + 1, false, true},
    };
    for (const CoverCase& c : cases)
        for (bool line : {true, false}) {
            build("g\nr");
            boardtest::addCover(board(), c.cover, 1, 0);
            controller().pieceScoreStep = 0;
            line ? vertical(0, 0) : blast(0, 0);
            run(0.3f);
            bool taken = at(1, 0) == nullptr;
            EXPECT_EQ(taken, line ? c.lineTakesPiece : c.blastTakesPiece) << c.name << (line ? " line" : " blast");
            bool stickStays = c.cover == kind::Border + 1;
            EXPECT_EQ(board().tops.size(), stickStays ? 1u : 0u) << c.name;
            // Checked for the line alone, because a blast also clears the piece in its own cell,
            // so the box would not be the sole thing hit.
            if (line && c.cover == kind::TreasureBox) {
                EXPECT_EQ(controller().pieceScoreStep, 5) << "a box adds to the score step";
            }
        }
}

TEST_F(SpecialEffects, EveryHitRaisesTheScoreStepByFive) {
    build(kColumn);
    controller().pieceScoreStep = 10;
    vertical(0, 0);
    run(0.5f);
    EXPECT_EQ(controller().pieceScoreStep, 10 + 4 * 5);
    // The step is raised before the hit is paid, so the first of the four hits scores 15 and not
    // 10; together they give 90.
    EXPECT_EQ(controller().score, 15 + 20 + 25 + 30);
}

TEST_F(SpecialEffects, ALineTakesALayerOfAnIdleBlockAtOnceWithoutRaisingTheScoreStep) {
    // The block in row 1 loses its layer inside the call itself, while g in row 2 waits for its
    // step. That gives 10 + 5 = 15 and not 20.
    build("g\n11\nr");
    controller().pieceScoreStep = 10;
    vertical(0, 0);
    EXPECT_EQ(at(1, 0)->getType(), kind::Block) << "the layer goes at once";
    run(0.5f);
    EXPECT_EQ(controller().pieceScoreStep, 10 + 5) << "only the delayed hit on the piece above adds";
}

TEST_F(SpecialEffects, WithForceFloorCollectEveryPieceALineTakesCountsForCollectFloors) {
    build(kColumn);
    eng::Ptr<BoxSprite> hit(at(3, 0));
    SpecialItemLogic::forceFloorCollect = true;
    // Nothing is run before the checks, so the line must mark its pieces when it is fired, while
    // the hit on row 3 is still waiting.
    vertical(0, 0);
    EXPECT_TRUE(hit->collectedByFloor);
    EXPECT_FLOAT_EQ(hit->extraRemovalDelay, SpecialItemLogic::kHitRemovalDelay);
}

TEST_F(SpecialEffects, AColourBombWithNoPieceOfItsColourShowsNothing) {
    boardtest::LevelText level("g b\ny *");
    // The level's one colour is red and the board has no red piece, so the bomb finds no candidate
    // and must leave no dark layer behind.
    level.colours = {kind::Red};
    build(level);
    SpecialItemLogic::doFiveItemLogic(&board(), 0, 1, 0, false);
    run(1.1f);
    EXPECT_EQ(board().birdLayerCount, 0);
}

TEST_F(SpecialEffects, AColourBombStrikesEachPieceOfTheColourTheLastFirst) {
    build("r g Vr\nb r *");
    SpecialItemLogic::doFiveItemLogic(&board(), 0, 2, kind::Red, false);
    EXPECT_EQ(board().birdLayerCount, 1);
    // All three are marked in the call, before any wait has passed. Exploding means chosen, and
    // Removing below means struck.
    for (IntPos p : {IntPos{0, 1}, IntPos{1, 0}, IntPos{1, 2}})
        EXPECT_EQ(at(p[0], p[1])->getState(), State::Exploding);
    EXPECT_FALSE(at(1, 2)->isShowDeadEffect()) << "a special struck keeps its kind and shows no death";
    // Candidates in cell order (0,1), (1,0), (1,2) wait 1, 2/3 and 1/3 s: the last is struck first.
    auto struck = [&] {
        // The list follows cell order and not the order of striking, so (1, 0) stands before (1,
        // 2) below although it is struck later.
        std::vector<IntPos> cells;
        for (IntPos p : {IntPos{0, 1}, IntPos{1, 0}, IntPos{1, 2}})
            if (at(p[0], p[1])->getState() == State::Removing)
                cells.push_back(p);
        return cells;
    };
    // Sampled so that the ray's flight (when its animation is loaded) does not change the count.
    run(0.5f);
    // 0.5 s lies between the waits of 1/3 and 2/3 s. The next samples, at 0.85 and 1.2 s in total,
    // fall before and after the last wait of 1 s.
    EXPECT_EQ(struck(), (std::vector<IntPos>{{1, 2}}));
    run(0.35f);
    EXPECT_EQ(struck(), (std::vector<IntPos>{{1, 0}, {1, 2}}));
    run(0.35f);
    EXPECT_EQ(struck().size(), 3u);
    EXPECT_TRUE(at(0, 1)->countedInMatch) << "a struck piece counts as matched";
    EXPECT_EQ(board().birdLayerCount, 1) << "the dark layer stays until the burst";
    const int score = controller().score;
    run(1.0f);
    for (IntPos p : {IntPos{0, 1}, IntPos{1, 0}})
        EXPECT_EQ(at(p[0], p[1]), nullptr);
    EXPECT_EQ(board().birdLayerCount, 0) << "the last candidate hides the dark layer";
    // A lower bound: the three struck pieces give at least 150, and whatever else the burst scores
    // may come on top.
    EXPECT_GE(controller().score - score, 3 * 50) << "50 a struck piece";
}

TEST_F(SpecialEffects, AStripePartnerTurnsTheStruckPiecesIntoStripesOfEitherWay) {
    // Five of the six pieces are red; the blue one is in the cell the effect starts from. After
    // 1.2 s all five are struck but still on the board, so their new kinds can be read.
    build("b r r\nr r r", 3);
    SpecialItemLogic::doFiveItemLogic(&board(), 1, 0, kind::VerticalStripe, false);
    run(1.2f);
    std::vector<BoxSprite*> struck;
    for (const auto& p : board().pieces)
        if (p->getState() == State::Removing)
            struck.push_back(p.get());
    ASSERT_EQ(struck.size(), 5u);
    std::set<CandyAndTargetID> kinds;
    for (BoxSprite* p : struck) {
        EXPECT_TRUE(kind::isStripe(p->getType())) << p->getType();
        EXPECT_EQ(kind::colourOf(p->getType()), CandyColor::Red);
        EXPECT_TRUE(p->madeByColourBomb);
        kinds.insert(p->getType());
    }
    // The way of each stripe is drawn at random, so this rests on the seed given to build(). A
    // change in how many numbers are drawn before it may call for another seed.
    EXPECT_EQ(kinds.size(), 2u) << "both ways drawn for this seed";
}

TEST_F(SpecialEffects, ABombGoesOnceAndAlwaysWithItsFirstDeathVariant) {
    build("Br");
    eng::Ptr<BoxSprite> bomb(at(0, 0));
    bomb->destroy();
    EXPECT_TRUE(bomb->dying);
    EXPECT_FALSE(bomb->randomDeathVariant);
    // Read after the first destroy(), so the check fails if the second one pays anything at all.
    int score = controller().score;
    bomb->destroy();
    EXPECT_EQ(controller().score, score);
}

// ---- the hits a colour piece gives when it goes

TEST_F(SpecialEffects, AGoingPieceHitsEachNeighbourObstacleOnceAndItsFloor) {
    build("g 11 b\n10 r y\ny 12 p");
    // The 10 loses its last layer and leaves the board, so the pointers keep the blocks alive for
    // the checks after the removal.
    std::vector<eng::Ptr<BoxSprite>> blocks{eng::Ptr<BoxSprite>(at(2, 1)), eng::Ptr<BoxSprite>(at(1, 0)),
                                            eng::Ptr<BoxSprite>(at(0, 1))};
    board().deleteBoxSprite(at(1, 1));
    // Each block was armed for the one hit and lost one layer by it.
    EXPECT_EQ(area(board(), 3, 3), normalised("g 10 b\n. . y\ny 11 p"));
    for (const auto& b : blocks)
        EXPECT_FALSE(b->canBeTriggered) << "the arming is used up: " << b->getType();
    EXPECT_FALSE(at(1, 2)->canBeTriggered) << "a colour piece is not an obstacle";
}

TEST_F(SpecialEffects, AChargerNextToAGoingPieceTakesAChargeOnlyFromAMatchedPiece) {
    for (bool matched : {false, true}) {
        build("r b+c430");
        auto* charger = dynamic_cast<ChargeBoxSprite*>(board().getTop(0, 1).first);
        ASSERT_TRUE(charger);
        // No match is played here, so the mark a match would leave on the piece is set by hand.
        // The board is rebuilt for each value, which starts the charger at 0 again.
        at(0, 0)->countedInMatch = matched;
        board().deleteBoxSprite(at(0, 0));
        EXPECT_EQ(charger->getEnergy(), matched ? 1 : 0) << matched;
    }
}

TEST_F(SpecialEffects, AChargerTakesThePiecesBlowButGoesItselfWhenDestroyed) {
    build("r b");
    // The piece base's own going, as the charger's family runs it.
    BoxSprite* charger = boardtest::addObject(board(), board().tops, Board::ZOrder::Tops, kind::Charger, 0, 1);
    at(0, 1)->destroy();
    EXPECT_FALSE(at(0, 1)->dying) << "the charger over it takes the blow";
    charger->destroy();
    EXPECT_TRUE(charger->dying) << "the charger, over its own cell, goes";
}

TEST_F(SpecialEffects, NeighboursOfAGroupAreHitOncePerCell) {
    build("r r");
    // Group 4 starts with a count of 2 and no cells hit. The accepted cells (1, 0) and (1, 1)
    // finish it, with a refused repeat in between.
    board().neighbourGroups[4] = {2, {}};
    auto* a = static_cast<ColorBoxSprite*>(at(0, 0));
    a->groupId = 4;
    EXPECT_TRUE(a->isDeleteAble({1, 0}));
    EXPECT_FALSE(a->isDeleteAble({1, 0})) << "the same cell again";
    EXPECT_TRUE(a->isDeleteAble({1, 1}));
    EXPECT_EQ(board().neighbourGroups.count(4), 0u) << "forgotten when its count runs out";
    // With group 0 no cell is remembered, so (1, 0), refused a moment ago, is accepted again.
    a->groupId = 0;
    EXPECT_TRUE(a->isDeleteAble({1, 0}));
}

TEST_F(SpecialEffects, AGoingPieceOnAGoldenMarkerGrowsAGoldenFloorForThePavingGoal) {
    boardtest::LevelText level("r+f131", {Target(kind::GoldenFloor, 3)});
    build(level);
    // The floor and the goal are checked with no run() after this, so both must change within the
    // removal itself.
    board().deleteBoxSprite(at(0, 0));
    EXPECT_EQ(board().getCellInfo(0, 0)->floors[1], kind::GoldenFloor);
    EXPECT_EQ(controller().goals[0].collected, 1);
}

} // namespace
