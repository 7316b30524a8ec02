// The special floors with their own art, as a level plays them: the dyeing floor's recolouring, the collect
// floor's collecting, the flip floor's cycle, the golden floor growing from its marker, and the game-over test
// that must not wait for a flip or a dyeing that only a move would bring.
#include "BoardObjects.h"
#include "GameTables.h"

#include "Classes/board/CollectFloorSprite.h"
#include "Classes/board/DyeingFloorSprite.h"
#include "Classes/board/FlipFloorBoxSprite.h"
#include "Classes/board/GoldenFloorBoxSprite.h"
#include "Classes/board/SpecialItemLogic.h"

namespace {

using boardtest::area;
using boardtest::LevelText;
using boardtest::normalised;
using State = BoxSprite::State;

// Long enough for a dyeing ("show1" then "show2"), a flip, a removal and its effects.
constexpr float kSettle = 2.0f;

class SpecialFloors : public boardtest::GameTablesTest {
protected:
    template <class Floor>
    Floor* floorAt(int row, int column) {
        return dynamic_cast<Floor*>(board().getBottom(row, column).second);
    }
    bool busy() { return board().isRunning() || board().getBoardState() != State::Idle; }
};

// ---- dyeing floor: the piece on it takes its colour, keeping its type; the old one goes without a trace

TEST_F(SpecialFloors, ADyeingFloorRecoloursThePieceOnItKeepingItsType) {
    struct Case {
        const char* name;
        const char* board;
        const char* after;
        bool replaced;
    };
    const Case cases[] = {
        {"a plain piece", "r+f164", "b", true},
        {"a vertical stripe", "Vr+f164", "Vb", true},
        {"a horizontal stripe", "Hr+f164", "Hb", true},
        {"a bomb", "Br+f164", "Bb", true},
        {"a butterfly", "420+f164", "424", true},
        {"a piece already of its colour is dyed all the same", "b+f164", "b", true},
        {"a colour bomb stays", "*+f164", "*", false},
        {"a block stays", "10+f164", "10", false},
        {"nothing under a mask", "r+f164+c120", "r", false},
        {"nothing under a charger", "r+f164+c430", "r", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(LevelText(c.board, {{kind::Red, 5}}));
        eng::Weak<BoxSprite> old(at(0, 0));
        ASSERT_TRUE(board().dyeingFloorRun());
        run(kSettle);
        EXPECT_EQ(area(board(), 1, 1), normalised(c.after));
        EXPECT_EQ(old.get() != at(0, 0), c.replaced);
        EXPECT_FALSE(busy());
        // The traded piece counts for nothing.
        EXPECT_EQ(controller().score, 0);
        EXPECT_EQ(controller().getTargets()[0].collected, 0);
    }
}

TEST_F(SpecialFloors, TheBoardWaitsForTheDyeingAndThePieceComesBackAtPieceScale) {
    build("r+f162 g");
    board().dyeingFloorRun();
    tick();
    EXPECT_TRUE(board().runningMarkers().count(DyeingFloorSprite::kRunDyeing));
    // The piece is in the floor's slot meanwhile, off the board's list.
    EXPECT_EQ(at(0, 0), nullptr);
    run(kSettle);
    ASSERT_NE(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 0)->getType(), kind::Yellow);
    EXPECT_FLOAT_EQ(at(0, 0)->getScale(), BoxSprite::kPieceScale);
    EXPECT_EQ(at(0, 0)->getParent(), board().getLayer(Board::ZOrder::Pieces));
    EXPECT_TRUE(board().runningMarkers().empty());
}

// ---- collect floor: a piece of its colour is taken in and counts; a special of its colour fires

TEST_F(SpecialFloors, ACollectFloorTakesInOnlyPiecesOfItsColour) {
    struct Case {
        const char* name;
        const char* board;
        bool collected;
        const char* after;
        int redCounted;
    };
    const Case cases[] = {
        {"a red piece on red", "y y\nr+f170 g", true, "y y\n. g", 1},
        {"a blue piece on red stays", "y y\nb+f170 g", false, "y y\nb g", 0},
        {"a red vertical stripe fires its column", "y y\nVr+f170 g", true, ". y\n. g", 1},
        {"a red horizontal stripe fires its row", "y y\nHr+f170 g", true, "y y\n. .", 1},
        {"a red butterfly stays", "y y\n420+f170 g", false, "y y\n420 g", 0},
        {"a red piece under a mask stays", "y y\nr+f170+c120 g", false, "y y\nr g", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(LevelText(c.board, {{kind::Red, 5}}));
        auto* floor = floorAt<CollectFloorSprite>(0, 0);
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->run(), c.collected);
        run(kSettle);
        EXPECT_EQ(area(board(), 2, 2), normalised(c.after));
        EXPECT_EQ(controller().getTargets()[0].collected, c.redCounted);
        // The floor stays while its colour's goal is open.
        EXPECT_EQ(floorAt<CollectFloorSprite>(0, 0), floor);
    }
}

TEST_F(SpecialFloors, OnACollectFloorLevelAPlainPieceCountsOnlyWhereItIsCollected) {
    build(LevelText("r r+f170 y", {{kind::Red, 5}}));
    board().deleteBoxSprite(at(0, 0), DeleteOptions{});
    run(kSettle);
    EXPECT_EQ(controller().getTargets()[0].collected, 0) << "a red piece removed off the floor";
    board().collectFloorRun();
    run(kSettle);
    EXPECT_EQ(controller().getTargets()[0].collected, 1);
}

TEST_F(SpecialFloors, CollectFloorsOfACompleteGoalShrinkAway) {
    build(LevelText("g+f170 y+f173 y", {{kind::Red, 1, 1}, {kind::Green, 5}}));
    EXPECT_FALSE(board().collectFloorRun());
    run(kSettle);
    EXPECT_EQ(board().collectFloors.size(), 1u);
    EXPECT_EQ(board().getBottom(0, 0).second, nullptr) << "the red floor is gone";
    EXPECT_NE(floorAt<CollectFloorSprite>(0, 1), nullptr) << "the green one stays";
}

// ---- flip floor: turns on every third move; face down it hides its cell and effects pass it by

TEST_F(SpecialFloors, AFlipFloorTurnsOnEveryThirdRunShowingItsStagesBetween) {
    build("g+f491 r");
    auto* flip = floorAt<FlipFloorBoxSprite>(0, 0);
    ASSERT_NE(flip, nullptr);
    BoxSprite* piece = at(0, 0);
    struct Step {
        bool turned;
        int tip;
        bool faceUp;
    };
    // Face up at stage 1: two stages, a turn down, two stages, a turn up.
    const Step steps[] = {{false, 2, true},  {false, 3, true},  {true, 1, false},
                          {false, 2, false}, {false, 3, false}, {true, 1, true}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(board().flipFloorRun(), steps[i].turned);
        run(kSettle);
        EXPECT_EQ(flip->getTip(), steps[i].tip);
        EXPECT_EQ(flip->isFaceUp(), steps[i].faceUp);
        EXPECT_EQ(board().getCellInfo(0, 0)->floors[1], steps[i].faceUp ? kind::FlipFloorUp : kind::FlipFloorDown);
        EXPECT_EQ(piece->isVisible(), steps[i].faceUp);
        EXPECT_EQ(flip->getState(), State::Idle);
    }
}

TEST_F(SpecialFloors, AFaceDownFlipFloorHidesItsCellAndLinesAndBombsPassItBy) {
    build("y y y\n"
          "g g+f490 g\n"
          "p p p");
    floorAt<FlipFloorBoxSprite>(1, 1)->doInitCheck();
    EXPECT_FALSE(at(1, 1)->isVisible());
    EXPECT_FALSE(board().getCellInfo(1, 1)->isMovable());
    SpecialItemLogic::doVerticalLineLogicWithEffect(&board(), 0, 1, kind::VerticalStripe, 0, false, {}, true, false,
                                                    true);
    SpecialItemLogic::doBombLogic(&board(), 1, 0, 1, kind::Bomb, 0, false, {}, true);
    run(kSettle);
    EXPECT_EQ(area(board(), 3, 3), normalised(". . y\n"
                                              ". g g\n"
                                              ". . p"));
}

// ---- golden floor: grows from its marker when the piece there goes with its floor hit

TEST_F(SpecialFloors, AGoldenFloorGrowsOnlyWhenTheRemovalHitsItsFloor) {
    for (bool hitsFloor : {true, false}) {
        SCOPED_TRACE(hitsFloor);
        build(LevelText("r+f131 g y", {{kind::GoldenFloor, 3}}));
        at(0, 0)->setIsDeleteBottom(hitsFloor);
        board().deleteBoxSprite(at(0, 0), DeleteOptions{});
        EXPECT_EQ(floorAt<GoldenFloorBoxSprite>(0, 0) != nullptr, hitsFloor);
        EXPECT_EQ(board().getCellInfo(0, 0)->floors[1], hitsFloor ? kind::GoldenFloor : kind::GoldenMarker);
        EXPECT_EQ(controller().getTargets()[0].collected, hitsFloor ? 1 : 0);
        // The level holds a moment for the floor to appear.
        EXPECT_EQ(controller().delaying, hitsFloor);
        run(kSettle);
    }
}

// ---- the end-of-move phases drive them

TEST_F(SpecialFloors, AfterAMoveTheFloorsTakeTheirTurnThroughThePhases) {
    // The top row keeps a move open, so the board does not reshuffle.
    build(LevelText("p p o p\n"
                    "r+f164 g+f491 y o",
                    {{kind::Yellow, 5}}));
    auto* flip = floorAt<FlipFloorBoxSprite>(0, 1);
    ASSERT_NE(flip, nullptr);
    // What an accepted swap leaves for the idle board.
    board().endOfMove = true;
    controller().startUpdate();
    run(2 * kSettle);
    EXPECT_EQ(area(board(), 2, 4), normalised("p p o p\n"
                                              "b g y o"));
    EXPECT_EQ(flip->getTip(), 2);
    EXPECT_TRUE(board().phaseQueue.empty());
    EXPECT_FALSE(controller().finished);
}

// ---- game over at 0 moves

TEST_F(SpecialFloors, GameOverWaitsForAMovesPhasesButNotForAFlipOrDyeingOnlyAMoveWouldBring) {
    struct Case {
        const char* name;
        bool endOfMove;
        bool queued;
        bool dyeingFlag;
        bool flipDue;
        bool collectPending;
        bool holds;
    };
    const Case cases[] = {
        {"nothing pending", false, false, false, false, false, false},
        {"a flip floor at its last stage, phases done", false, false, false, true, false, false},
        {"a dyeing flag from a release that made no move", false, false, true, false, false, false},
        {"a move's phases still to be queued", true, false, false, true, false, true},
        {"phases still in the queue", false, true, true, false, false, true},
        {"a collect floor still taking pieces", false, false, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelText written("b p o\ng+f491 r+f164 y");
        written.moves = 0;
        build(written);
        auto* flip = floorAt<FlipFloorBoxSprite>(0, 0);
        ASSERT_NE(flip, nullptr);
        if (c.flipDue) {
            flip->run();
            flip->run();
        }
        ASSERT_EQ(flip->isNeedFlip(), c.flipDue);
        board().endOfMove = c.endOfMove;
        board().dyeingFloorPending = c.dyeingFlag;
        board().collectFloorPending = c.collectPending;
        if (c.queued)
            board().phaseQueue.push_back([] { return false; });
        EXPECT_EQ(board().holdsOffGameOver(), c.holds);
    }
}

TEST_F(SpecialFloors, AtZeroMovesTheLevelEndsThoughAFlipFloorWaitsAtItsLastStage) {
    LevelText written("b p o\ng+f491 r y", {{kind::Red, 50}});
    written.moves = 0;
    build(written);
    auto* flip = floorAt<FlipFloorBoxSprite>(0, 0);
    ASSERT_NE(flip, nullptr);
    flip->run();
    flip->run();
    board().dyeingFloorPending = true;
    controller().startUpdate();
    run(1.0f);
    EXPECT_TRUE(controller().finished);
}

} // namespace
