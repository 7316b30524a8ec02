#pragma once
// A honey pot (150) in the piece layer: it falls and swaps like a piece, and one armed hit spills it. The spill
// lays a honey floor on its cell; where honey already lies it only splashes, leaving the floor as it was, and any
// other first floor (wood) is left alone.

#include "Classes/board/BoxSprite.h"

class HoneyPotSprite : public BoxSprite {
public:
    static HoneyPotSprite* create() { return eng::createAutoreleased<HoneyPotSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override;
    // Spills honey on the cell of the board.
    static void _legacy(Board* board, int row, int column);

private:
    static void _addHoneyFloor(Board* board, int row, int column);
};
