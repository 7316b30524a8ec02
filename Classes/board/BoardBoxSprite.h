#pragma once
// The wooden floor of one to three layers (20-22) under a piece. Each hit takes one layer; the last one leaves the
// cell's first floor empty and counts for the wood goal (20) as it goes. Only the first floor is ever touched, so a
// golden, ice, belt or flip floor in the second floor layer of the cell survives the wood.

#include "Classes/board/BoxSprite.h"

class BoardBoxSprite : public BoxSprite {
public:
    static BoardBoxSprite* create() { return eng::createAutoreleased<BoardBoxSprite>(); }

    // One layer off: under a charger the wood goes at once; a piece already going is left alone.
    void destroy() override;
};
