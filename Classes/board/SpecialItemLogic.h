#pragma once
// The effects of fired special pieces and of their combinations: lines, blasts, the colour bomb. Only the entries
// the boosters use are declared here; the effects come with the special pieces' rules.

#include "Classes/board/CandyKind.h"

class Board;

class SpecialItemLogic {
public:
    // While set, every piece a line takes counts for collect floors whatever its colour (the cross hammer).
    static bool forceFloorCollect;

    // A horizontal line of kindH's colour and a vertical line of kindV's colour crossing on the cell.
    static void doLineAndLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kindH,
                                             CandyAndTargetID kindV, bool forceOrigin);
    // The colour bomb's effect on the cell, against the partner kind's colour.
    static void doFiveItemLogic(Board* board, int row, int column, CandyAndTargetID partnerKind, bool golden);
};
