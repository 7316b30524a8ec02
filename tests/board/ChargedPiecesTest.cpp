// Batteries, chargers, step bombs and the extra-moves piece: what charges or counts them, what they do on their
// turn after a move, and how they end a level or help it.
#include "BoardObjects.h"
#include "TweakedLevel.h"

#include "Classes/board/AddMovesSprite.h"
#include "Classes/board/BatterySprite.h"
#include "Classes/board/ChargeBoxSprite.h"
#include "Classes/board/StepBombBoxSprite.h"

namespace {

using boardtest::area;
using boardtest::LevelText;
using boardtest::normalised;
using State = BoxSprite::State;

class ChargedPieces : public boardtest::TweakedLevelTest {
protected:
    // The energy goes into the level before the board is built from it, and becomes the starting
    // charge of the batteries.
    Board& withBatteries(const std::string& text, int energy) {
        return buildWith(LevelText(text), [energy](Level& l) { l.batteryEnergy = energy; });
    }
    BatterySprite* batteryAt(int row, int column) { return dynamic_cast<BatterySprite*>(at(row, column)); }
    // A charger lies in the layer above the pieces, so at() would not give it. Null when the top
    // of that cell is something else.
    ChargeBoxSprite* chargerAt(int row, int column) {
        return dynamic_cast<ChargeBoxSprite*>(board().getTop(row, column).first);
    }
    // Runs half a second after the deletion, so that the piece is off the board before a test goes
    // on to the next step.
    void remove(int row, int column) {
        board().deleteBoxSprite(at(row, column));
        run(0.5f);
    }
};

// Removals gather energy per colour, and bombBattery then hands it out. Both red batteries lose
// the full amount, not a share: two reds removed take each from 3 to 1.
TEST_F(ChargedPieces, RemovedPiecesOfItsColourDrainEveryBatteryOfThatColour) {
    struct Case {
        const char* name;
        std::vector<IntPos> removed;
        int firstCharge, secondCharge;
    } cases[] = {
        {"nothing of its colour keeps the charge", {{0, 2}}, 3, 3},
        {"one red drains both red batteries by one", {{0, 1}}, 2, 2},
        {"two reds drain two", {{0, 1}, {1, 1}}, 1, 1},
    };
    for (const Case& c : cases) {
        withBatteries("180 r g\n180 r g", 3);
        for (IntPos p : c.removed)
            remove(p[0], p[1]);
        board().bombBattery();
        EXPECT_EQ(batteryAt(0, 0)->getCharge(), c.firstCharge) << c.name;
        EXPECT_EQ(batteryAt(1, 0)->getCharge(), c.secondCharge) << c.name;
        // The store must be emptied once it is handed out, or the next call would drain the
        // batteries again for the same pieces.
        EXPECT_EQ(board().batteryEnergyOf(1), 0) << c.name << ": the gathered energy is used up";
    }
}

TEST_F(ChargedPieces, AFullBatteryBlastsTheTwelveCellsAroundItOnceAndStaysSpentUntilTheBoardRecovers) {
    // Two cells on every side in line, one on each diagonal; a colour bomb and the far corners stay.
    withBatteries("g . y . o\n"
                  "p b r * o\n"
                  "y r 180 g 10\n"
                  "o b g r o\n"
                  "g . p . y\n"
                  "r . . . .",
                  1);
    // The lone red at (0, 0) lies outside the blast. Its removal takes the charge from 1 to 0,
    // which sets the battery at (3, 2) off on the next call.
    remove(0, 0);
    board().bombBattery();
    // Long enough for the blast clip, when the game's art is loaded.
    run(1.0f);
    EXPECT_EQ(batteryAt(3, 2)->getCharge(), BatterySprite::kSpent);
    // Twelve cells are reached and eleven of them empty: the colour bomb at (4, 3) is on a
    // diagonal but survives. The battery itself stays in its cell.
    EXPECT_EQ(area(board(), 6, 5), normalised("g . . . o\n"
                                              "p . . * o\n"
                                              ". . 180 . .\n"
                                              "o . . . o\n"
                                              "g . . . y\n"
                                              ". . . . ."));
    EXPECT_EQ(board().getBoardState(), State::Idle);
    // The blast removed three red pieces, and a spent battery must not take their energy as a new
    // charge or a reason to fire.
    board().bombBattery();
    EXPECT_EQ(batteryAt(3, 2)->getCharge(), BatterySprite::kSpent) << "a spent battery does not blast again";
    board().recoverBattery();
    EXPECT_EQ(batteryAt(3, 2)->getCharge(), 1) << "back to the level's energy";
}

TEST_F(ChargedPieces, ABlastCostsAChargingBatteryOneUnitInsteadOfRemovingIt) {
    withBatteries("180 181 r", 2);
    // Drains the first battery's whole charge of 2 directly, so it blasts without any red being
    // removed. Its reach of two cells covers the other battery and the red piece.
    batteryAt(0, 0)->destroy(2);
    board().bombBattery();
    run(1.0f);
    ASSERT_TRUE(batteryAt(0, 1));
    // The second battery goes from 2 to 1 and stays, while the plain piece beside it is removed.
    EXPECT_EQ(batteryAt(0, 1)->getCharge(), 1);
    EXPECT_EQ(area(board(), 1, 3), normalised("180 181 ."));
}

TEST_F(ChargedPieces, AChargerHoldsItsPieceAndEveryHitOnTheCellChargesIt) {
    build("r+c430 g b");
    ChargeBoxSprite* charger = chargerAt(0, 0);
    ASSERT_TRUE(charger);
    EXPECT_EQ(charger->getModelKind(), kind::Red);
    EXPECT_FALSE(charger->isMovable());
    for (int hit = 1; hit <= 4; ++hit) {
        // The piece under the charger is what gets deleted, and the charger takes the hit for it.
        board().deleteBoxSprite(board().getCandy(0, 0, true));
        // Charge stops at kFull, so a hit on a full charger adds nothing.
        EXPECT_EQ(charger->getEnergy(), std::min(hit, ChargeBoxSprite::kFull)) << "hit " << hit;
    }
    EXPECT_TRUE(board().getCandy(0, 0, true)) << "the piece under it never goes";
    EXPECT_TRUE(board().hasChargerBoxsRun());

    build("r+c430 g b");
    // Set before the hit, because the charger looks at it when it is struck.
    controller().finished = true;
    chargerAt(0, 0)->destroy();
    EXPECT_EQ(chargerAt(0, 0)->getEnergy(), 0) << "nothing charges once the level is over";
}

// A null `after` means the result is checked by counting, since which three of the five candies
// turn is not fixed. In the second case yellow is the one candy that qualifies, which is fewer
// than the three a release needs.
TEST_F(ChargedPieces, AFullChargerTurnsItsReleaseCountOfOtherPlainCandiesIntoItsModel) {
    struct Case {
        const char* name;
        const char* board;
        int released;
        const char* after;
    } cases[] = {
        {"three of five candies turn red", "r+c430 g b y p o", 3, nullptr},
        {"never its own kind, a covered candy or a special: too few, it waits one short", "r+c430 r g+c120 Vb y", 0,
         "r r g Vb y"},
    };
    for (const Case& c : cases) {
        build(c.board);
        ChargeBoxSprite* charger = chargerAt(0, 0);
        // Filled directly, without hits on the cell, so the board is unchanged when the charger
        // takes its turn.
        for (int i = 0; i < ChargeBoxSprite::kFull; ++i)
            charger->addEnergy();
        bool released = board().chargerBoxsRun();
        EXPECT_EQ(released, c.released > 0) << c.name;
        run(2.0f);
        int reds = 0;
        // Starts at column 1 to leave out the red piece held under the charger.
        for (int column = 1; column < 6; ++column)
            if (BoxSprite* p = at(0, column); p && p->getType() == kind::Red)
                ++reds;
        if (c.after) {
            EXPECT_EQ(area(board(), 1, 5), normalised(c.after)) << c.name;
            // A failed release gives back one unit instead of emptying the charger, so a single
            // further unit makes it full again.
            EXPECT_EQ(charger->getEnergy(), ChargeBoxSprite::kFull - 1) << c.name;
            EXPECT_FALSE(board().hasCandyRunning(false)) << c.name << ": a waiting charger holds off no game over";
        } else {
            EXPECT_EQ(reds, c.released) << c.name;
            EXPECT_EQ(charger->getEnergy(), 0) << c.name;
        }
        EXPECT_EQ(board().getBoardState(), State::Idle) << c.name;
    }
}

TEST_F(ChargedPieces, AStepBombCountsDownOnceAMoveAndLosesTheLevelAtZero) {
    // The first number is the count the bomb starts with, the second the one a revive gives it.
    buildWith(LevelText("220 g b\nr y p"), [](Level& l) { l.stepBombSteps = {2, 5}; });
    auto* bomb = dynamic_cast<StepBombBoxSprite*>(at(1, 0));
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->stepsLeft(), 2);
    endOfMove();
    EXPECT_EQ(bomb->stepsLeft(), 1);
    EXPECT_FALSE(controller().isGameOver());
    endOfMove();
    EXPECT_EQ(bomb->stepsLeft(), 0);
    EXPECT_TRUE(controller().isGameOver());
    EXPECT_EQ(at(1, 0), bomb) << "at 0 it stays on the board";
    endOfMove();
    // The count must stop at 0 and not go negative, as the bomb is still on the board when later
    // moves end.
    EXPECT_EQ(bomb->stepsLeft(), 0) << "and counts no further";
    controller().resurgenceStepBomp();
    EXPECT_EQ(bomb->stepsLeft(), 5) << "a revive resets it to the second count";
    EXPECT_FALSE(controller().isGameOver());
}

TEST_F(ChargedPieces, AStepBombRemovedBeforeZeroGoesAndNoLongerCounts) {
    // With a count of 1, a bomb that still counted would lose the level at the very next end of
    // move.
    buildWith(LevelText("220 g b"), [](Level& l) { l.stepBombSteps = {1, 1}; });
    remove(0, 0);
    EXPECT_EQ(area(board(), 1, 3), normalised(". g b"));
    endOfMove();
    EXPECT_FALSE(controller().isGameOver());
}

TEST_F(ChargedPieces, TheExtraMovesPieceGivesThreeMovesUnlessTheLevelHasFinished) {
    for (bool finished : {false, true}) {
        build("92 r r\ng y b");
        int before = controller().moves;
        // Set before the piece is deleted, so the removal already sees the finished level.
        controller().finished = finished;
        board().deleteBoxSprite(at(1, 0));
        run(0.5f);
        EXPECT_EQ(area(board(), 2, 3), normalised(". r r\ng y b")) << "it goes either way";
        EXPECT_EQ(controller().moves, before + (finished ? 0 : AddMovesSprite::kMoves)) << "finished " << finished;
    }
}

} // namespace
