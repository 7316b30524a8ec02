#pragma once
// A step bomb (220-225): it counts down once a move and loses the level at 0.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

class StepBombBoxSprite : public BoxSprite {
public:
    // One move's count.
    virtual void step() = 0;
};
