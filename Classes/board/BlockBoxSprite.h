#pragma once
// A block of one to four layers (10-13) in the piece layer: it does not move, and each armed hit takes one layer
// (kind - 1) until the last goes.
//
// Overrides still to come with the obstacle rules, each declared when it is defined: destroy(), updateLevelLabel().

#include "Classes/board/BoxSprite.h"

class BlockBoxSprite : public BoxSprite {
public:
    static BlockBoxSprite* create() { return eng::createAutoreleased<BlockBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
};
