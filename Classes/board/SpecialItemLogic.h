#pragma once
// What a fired special piece clears, and what two special pieces swapped together clear: a column, a row, a square,
// every piece of one colour, and the six combinations of stripes, bombs and colour bombs. All static; each takes the
// board and the origin cell and changes the game only through the board, so the same operations serve fired
// pieces, combinations and boosters.
//
// Effects hit cells in steps of 0.06 s outward from the origin. The combinations that play a long animation first
// (line with bomb, two bombs, two colour bombs) stop the level controller and raise a running marker until their
// blast has run, so that nothing falls into the cells they are about to clear.
//
// SpecialItemLogic.cpp holds the single effects; SpecialItemCombinations.cpp the combinations.

#include "Classes/board/CandyKind.h"
#include "Classes/board/DeleteOptions.h"

#include <string>

class Board;

class SpecialItemLogic {
public:
    // Every piece a line removes counts for collect floors, whatever its colour (while the cross hammer plays).
    static bool forceFloorCollect;
    // The animated forms of the combinations; never changed while the game runs.
    static bool lineAndBombEffectEnable;
    static bool bombAndBombEffectEnable;
    static bool fiveAndFiveEffectEnable;

    // Seconds between two steps of an effect.
    static constexpr float kStepSeconds = 0.06f;
    // Running markers of the combinations.
    static constexpr const char* kRunLineAndBomb = "LineAndBomb";
    static constexpr const char* kRunBombAndBomb = "BombAndBomb";
    static constexpr const char* kRunFiveAndFive = "fiveAndFive";

    // ---- single effects
    // A column or row through the origin; adds one butterfly delay unit unless noButterflyDelay.
    static void doVerticalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kind,
                                              CandyAndTargetID kind2, bool golden, const CellSet& spared,
                                              bool forceOrigin, bool particle, bool noButterflyDelay);
    static void doHorizontalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kind,
                                                CandyAndTargetID kind2, bool golden, const CellSet& spared,
                                                bool forceOrigin, bool particle, bool noButterflyDelay);
    // The same lines without the butterfly delay unit.
    static void _doVerticalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kind,
                                               CandyAndTargetID kind2, bool golden, const CellSet& spared,
                                               bool forceOrigin, bool particle);
    static void _doHorizontalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kind,
                                                 CandyAndTargetID kind2, bool golden, const CellSet& spared,
                                                 bool forceOrigin, bool particle);
    // The square of side 2 * radius + 1 around the origin.
    static void doBombLogic(Board* board, int row, int column, int radius, CandyAndTargetID kind,
                            CandyAndTargetID kind2, bool golden, const CellSet& spared, bool noButterflyDelay);
    // Every idle piece of the partner's colour; partner kind 0 picks a colour from the level's weights.
    static void doFiveItemLogic(Board* board, int row, int column, CandyAndTargetID partnerKind, bool golden);
    // A particle group on the running scene over a cell.
    static void createParticleOnUI(Board* board, const std::string& name, int row, int column);

    // ---- combinations of two specials, at the first piece's cell
    // Two stripes: a full column and a full row through the origin. kindH is the horizontal stripe of the first
    // piece's colour, kindV the vertical stripe of the second's.
    static void doLineAndLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kindH,
                                             CandyAndTargetID kindV, bool forceOrigin);
    // A stripe and a bomb, either order: three rows and three columns through the origin.
    static void doLineAndBombLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kindA,
                                             CandyAndTargetID kindB);
    // Two bombs: a 5 x 5 square once their animation has played.
    static void doBombAndBombLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kindA,
                                             CandyAndTargetID kindB);
    static void _doBombAndBombLogic(Board* board, int row, int column, CandyAndTargetID kindA, CandyAndTargetID kindB);
    // Two colour bombs: the whole board, outward from the origin, at the animation's event "boom".
    static void doFiveAndFiveLogicWithEffect(Board* board, int row, int column);
    static void _doFiveAndFiveLogic(Board* board, int row, int column);
};
