#pragma once
// A collect floor (170-175): it gathers the pieces of its colour removed over it and is taken away
// once the goal of its colour is complete.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

class CollectFloorSprite : public BoxSprite {
public:
    // One pass of its collection; true while its collection animation still runs.
    virtual bool run() = 0;
};
