#pragma once
// A flip floor (490 face down, 491 face up): it hides its cell while face down and turns over after a
// number of moves.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

class FlipFloorBoxSprite : public BoxSprite {
public:
    // One move's count; true when the floor turned.
    virtual bool run() = 0;
    // The floor must turn at its next run.
    virtual bool isNeedFlip() const = 0;
};
