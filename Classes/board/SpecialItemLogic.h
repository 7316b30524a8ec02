#pragma once
// What a fired special clears: a column, a row, a square, or every piece of one colour. Every effect hits its cells
// in steps of 0.06 s outward from its origin and writes only through the board, so a hit piece goes by the board's
// one removal with its score, its goal count and, for a special, its own effect in turn. The combinations of two
// specials reuse these effects.
//
// The combinations (SpecialItemCombinations.cpp) clear their area from the first piece's cell once the swap has
// removed both pieces. Those that play a long animation first (line with bomb, two bombs, two colour bombs) stop the
// level controller and raise a running marker until their blast has run, so that nothing falls into the cells they
// are about to clear.
//
// Lines and blasts never fire a colour bomb: one caught in them keeps its place (the blast still breaks the wood
// and ice under it). A line hits whatever cover lies over a cell and never the piece under it, so a stick shields
// its piece from lines; a blast hits only boxes, masks and chargers, and the piece under a stick.

#include "Classes/board/CandyKind.h"
#include "Classes/board/DeleteOptions.h"

#include <string>

class Board;
class BoxSprite;

class SpecialItemLogic {
public:
    // Seconds between the hits of two successive steps of an effect.
    static constexpr float kStepSeconds = 0.06f;
    // A piece taken by an effect stays on screen this much longer than its own removal.
    static constexpr float kHitRemovalDelay = 0.2f;
    // Checks a piece held in a cover's slot for its release this often.
    static constexpr float kHeldCheckSeconds = 0.01f;

    // While set (during the cross hammer), every piece a line removes counts as collected by a collect floor.
    static bool forceFloorCollect;
    // Switches of the animated combinations; never changed while running.
    static bool lineAndBombEffectEnable;
    static bool bombAndBombEffectEnable;
    static bool fiveAndFiveEffectEnable;

    // The column (vertical) or row (horizontal) through the origin, fired by kind (and kind2 of a combination).
    // Unless noButterflyDelay, the line adds one unit to the board's butterfly delay count.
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
    // Every idle piece of the partner's colour (a colour drawn from the level's weights for partner 0) is struck by
    // the colour bomb's ray; a stripe, bomb or butterfly partner first turns the struck pieces into its kind.
    static void doFiveItemLogic(Board* board, int row, int column, CandyAndTargetID partnerKind, bool golden);
    // A particle group on the running scene, over everything, at the cell's centre.
    static void createParticleOnUI(Board* board, const std::string& name, int row, int column);

    // ---- combinations of two specials, at the first piece's cell
    // Running markers of the combinations.
    static constexpr const char* kRunLineAndBomb = "LineAndBomb";
    static constexpr const char* kRunBombAndBomb = "BombAndBomb";
    static constexpr const char* kRunFiveAndFive = "fiveAndFive";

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
