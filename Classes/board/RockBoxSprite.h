#pragma once
// A rock (90): after a move in which no rock broke, one rock spreads over a neighbouring piece.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

class RockBoxSprite : public BoxSprite {
public:
    // Spreads once; true when it did.
    virtual bool makeRockNeighbour() = 0;
};
