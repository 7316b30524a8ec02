#pragma once
// A dyeing floor (160-165): once a move it recolours the piece standing on it to its own colour.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

class DyeingFloorSprite : public BoxSprite {
public:
    // One move's recolouring.
    virtual void run() = 0;
};
