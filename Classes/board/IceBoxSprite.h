#pragma once
// An ice floor (40): after a move in which no ice broke, one ice spreads to a neighbour.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

class IceBoxSprite : public BoxSprite {
public:
    // Spreads once; true when it did.
    virtual bool makeIceNeighbour() = 0;
};
